#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes to a temporary file beside `path` (named after this process, so two instances on one
// folder never write the same temporary), flushes it to disk and renames it over `path`, so a
// crash leaves either the old file or the new one, never half of one. Creates missing folders.
// False on failure, with the reason ("No space left on device") in `error` when given.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// A regular file of at most `maxBytes`, read without reading further than that. On failure the
// reason in `error`: not a regular file, larger than the limit, or the system's reason.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes, std::string* error);

// Tests make writes fail the way a full disk or a read-only folder does: while set, every write
// through WriteFileAtomically whose path the function answers with a non-zero errno fails with it.
using WriteFault = std::function<int(const std::filesystem::path& path)>;
void SetWriteFaultForTesting(WriteFault fault);

}  // namespace engine
