/*
 * Keeps a folder's files across runs: in the browser by syncing the in-memory file system with
 * IndexedDB, elsewhere by simply creating the folder. The browser calls finish later, through
 * exported functions that the script calls back.
 */
#include "engine/persistent_storage.h"

#include <string>
#include <system_error>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

// Holds the callback while the load runs, since the script cannot carry a std::function.
std::function<void()>& PendingReady() {
    static std::function<void()> ready;
    return ready;
}

}  // namespace

// C linkage and the keep-alive mark preserve the name that the script calls.
extern "C" EMSCRIPTEN_KEEPALIVE void decant_persistent_folder_ready() {
    // Emptied before the call, so the callback may itself mount a folder without its new entry
    // being wiped.
    auto ready = std::move(PendingReady());
    PendingReady() = nullptr;
    if (ready)
        ready();
}

void MountPersistentFolder(const std::filesystem::path& folder, std::function<void()> ready) {
    PendingReady() = std::move(ready);
    const std::string path = folder.string();
    // clang-format off
    EM_ASM({
        var path = UTF8ToString($0);
        try { FS.mkdirTree(path); } catch (e) {}
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) {
            // A failed load is only logged; `ready` still runs.
            if (error) console.warn("stored files could not be read: " + error);
            _decant_persistent_folder_ready();
        });
    }, path.c_str());
    // clang-format on
}

void FlushPersistentFolders() {
    // clang-format off
    EM_ASM({
        // A page that handed the game to another tab of the same site writes nothing more there.
        if (Module.decantReadOnly) return;
        if (Module.decantSyncing) { Module.decantSyncAgain = true; return; }
        Module.decantSyncing = true;
        var done = function(error) {
            if (error) console.warn("files could not be stored: " + error);
            Module.decantSyncing = false;
            // However many calls arrive during a sync, they lead to one more sync afterwards.
            if (Module.decantSyncAgain) { Module.decantSyncAgain = false; _decant_flush_again(); }
        };
        FS.syncfs(false, done);
    });
    // clang-format on
}

extern "C" EMSCRIPTEN_KEEPALIVE void decant_flush_again() {
    FlushPersistentFolders();
}

#else

void MountPersistentFolder(const std::filesystem::path& folder, std::function<void()> ready) {
    std::error_code ec;
    // A failure is ignored and `ready` runs anyway.
    std::filesystem::create_directories(folder, ec);
    if (ready)
        ready();
}

void FlushPersistentFolders() {}

#endif

}  // namespace engine
