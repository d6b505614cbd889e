#pragma once

#include <array>
#include <filesystem>

namespace testsupport {

// What a hostile tester puts where the game expects a regular file.
enum class SpecialFile { Fifo, Folder, CharacterDevice, EndlessDevice, DanglingLink };

struct SpecialFileCase {
    SpecialFile kind;
    const char* name;  // for test traces: "FIFO"
};

inline constexpr std::array<SpecialFileCase, 5> kSpecialFiles = {{
    {SpecialFile::Fifo, "FIFO"},
    {SpecialFile::Folder, "folder"},
    {SpecialFile::CharacterDevice, "character device"},
    {SpecialFile::EndlessDevice, "/dev/zero"},
    {SpecialFile::DanglingLink, "dangling link"},
}};

// Puts one at `path`, replacing whatever is there. The character device is a null device made
// with mknod where that is allowed (as root), else a link to /dev/null; /dev/zero is reached
// through a link. Never the system's own devices: a regression must not replace them.
void MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path);

// True when `path` still holds what MakeSpecialFile put there.
bool IsStillSpecial(SpecialFile kind, const std::filesystem::path& path);

}  // namespace testsupport
