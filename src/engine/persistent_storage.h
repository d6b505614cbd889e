#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Where files outlive the process. On the desktop every written file does; in the browser the
// file system is in memory, and a folder mounted here is copied to and from the page's IndexedDB.
//
// Mounts `folder` and loads what the page stored there last time, then calls `ready` (at once on
// the desktop; in the browser once the stored files are back, on a later turn of the event loop).
void MountPersistentFolder(const std::filesystem::path& folder, std::function<void()> ready);

// Copies what was written since the last call to the page's storage (nothing to do on the
// desktop). Cheap to call after every save; the copy runs in the background.
void FlushPersistentFolders();

}  // namespace engine
