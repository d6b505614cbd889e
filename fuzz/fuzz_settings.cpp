// The settings file ("settings.json" in the data folder) as the game reads and rewrites it: any
// bytes load (the defaults replace what cannot be used, which is kept aside) and the next change
// writes a file that loads again with that change. Anything else is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/settings.h"

namespace {

std::filesystem::path g_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    g_folder = std::filesystem::temp_directory_path() /
               ("decant-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_folder);
    engine::Paths::SetDataFolder(g_folder);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fresh folder each time: what was kept aside must not pile up.
    for (const auto& entry : std::filesystem::directory_iterator(g_folder))
        std::filesystem::remove_all(entry.path());
    std::ofstream(g_folder / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::Settings::Reload();
    (void)engine::Settings::GetInt("sound", 1);
    (void)engine::Settings::GetString("LastTime");
    engine::Settings::SetInt("sound", 0);
    engine::Settings::Reload();
    if (engine::Settings::GetInt("sound", 1) != 0)
        std::abort();
    return 0;
}
