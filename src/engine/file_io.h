#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes to "<path>.tmp", flushes it to disk and renames it over `path`, so a crash leaves either
// the old file or the new one, never half of one. Creates missing folders. False on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
