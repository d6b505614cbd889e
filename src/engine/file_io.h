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

// Why `path` must not be replaced by a new file: empty when nothing is there or it is a regular
// file; otherwise what is in its place ("a named pipe (FIFO)"). Devices, pipes, folders and links
// are never swapped for a file of ours.
std::string WhyNotReplaceable(const std::filesystem::path& path);

// What kind of thing a stat mode names, for messages ("a folder", "a character device").
std::string DescribeFileKind(unsigned mode);

// Removes the temporaries WriteFileAtomically left in `folder` (and its sub-folders, two levels
// down) when a process was killed mid-write: only those of processes that are no longer running.
// Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// A free name to keep an unusable `file` aside under: "<file>.corrupt-<UTC stamp>", with "-2",
// "-3", ... when one of that second is already kept, so no earlier copy is ever replaced.
std::filesystem::path KeptAsideName(const std::filesystem::path& file);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// A regular file of at most `maxBytes`, opened for reading: its descriptor (the caller closes it)
// and its size in `size`, or -1 with the reason in `error`, as ReadBoundedFile.
int OpenBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                    std::uintmax_t& size, std::string* error);

// A regular file of at most `maxBytes`, read without reading further than that. On failure the
// reason in `error`: not a regular file, larger than the limit, or the system's reason.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes, std::string* error);

// Tests make writes fail the way a full disk or a read-only folder does: while set, every write
// through WriteFileAtomically whose path the function answers with a non-zero errno fails with it.
using WriteFault = std::function<int(const std::filesystem::path& path)>;
void SetWriteFaultForTesting(WriteFault fault);

}  // namespace engine
