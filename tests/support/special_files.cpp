/*
 * Puts an object that is not a regular file at a path, and later tells from the path's own type
 * whether one is still there. The check has to accept each form the maker can leave.
 */
#include "support/special_files.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

void MakeSpecialFile(SpecialFile kind, const fs::path& path) {
    std::error_code ec;
    // Removes a link itself and not its target, so replacing a link to a device leaves the device
    // alone.
    fs::remove_all(path, ec);
    fs::create_directories(path.parent_path(), ec);
    switch (kind) {
        case SpecialFile::Fifo:
            ::mkfifo(path.c_str(), 0644);
            break;
        case SpecialFile::Folder:
            fs::create_directory(path, ec);
            break;
        case SpecialFile::CharacterDevice:
            if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                fs::create_symlink("/dev/null", path, ec);
            break;
        case SpecialFile::EndlessDevice:
            fs::create_symlink("/dev/zero", path, ec);
            break;
        case SpecialFile::DanglingLink:
            fs::create_symlink(path.parent_path() / "nothing-here", path, ec);
            break;
    }
}

bool IsStillSpecial(SpecialFile kind, const fs::path& path) {
    std::error_code ec;
    // Does not follow links: a dangling link reports as a symlink, where status() would report it
    // as not found.
    const auto status = fs::symlink_status(path, ec);
    switch (kind) {
        case SpecialFile::Fifo:
            return fs::is_fifo(status);
        case SpecialFile::Folder:
            return fs::is_directory(status);
        case SpecialFile::CharacterDevice:
            return fs::is_character_file(status) || fs::is_symlink(status);
        case SpecialFile::EndlessDevice:
        case SpecialFile::DanglingLink:
            return fs::is_symlink(status);
    }
    return false;
}

}  // namespace testsupport
