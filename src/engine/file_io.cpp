/*
 * Reads and writes whole files through POSIX calls, reporting failures as text instead of throwing
 * them as its own errors. A write goes to a uniquely named temporary, is flushed, and then is
 * renamed over the target; the process id in that name later lets the clean-up tell an abandoned
 * temporary from one in use. Bounded reads open first and inspect the descriptor, then count bytes
 * as they arrive. The write fault lives in the current engine state, the other shared state being
 * the counter that numbers temporaries.
 */
#include "engine/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/persistent_storage.h"

namespace engine {

namespace {

// Tools write files with no engine state made; they get no test faults either.
const WriteFault* Fault() {
    // An empty function counts as no fault, so setting one switches the fault off. The pointer
    // refers into the engine state and is valid only while that state lives.
    EngineState* engine = EngineState::Current();
    return engine && engine->writeFault ? &engine->writeFault : nullptr;
}

bool Failed(std::string* error, const std::string& what, int code) {
    if (error)
        *error = what + ": " + std::strerror(code);
    return false;
}

// "<name>.tmp-<pid>-<n>": unique per process, and per write within it (the asset worker and the
// main thread may both write).
std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

}  // namespace

void SetWriteFaultForTesting(WriteFault fault) {
    EngineState::Get().writeFault = std::move(fault);
}

std::string DescribeFileKind(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a regular file";
        case S_IFDIR:
            return "a folder";
        case S_IFIFO:
            return "a named pipe (FIFO)";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "not a regular file";
    }
}

std::string WhyNotReplaceable(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at a link itself, so even a link to a regular file is refused. A missing path is
    // fine, but another lookup failure becomes the reason.
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISREG(info.st_mode))
        return "";
    return DescribeFileKind(info.st_mode) + " is in its place";
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    // A failure to create the folders is not reported here; it shows up when the lookup or the
    // open below fails.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // The rename would swap a device, a pipe or a link for a regular file (as root, /dev/full).
    if (std::string why = WhyNotReplaceable(path); !why.empty()) {
        if (error)
            *error = why + "; not replaced";
        return false;
    }
    // Asked before the temporary exists, so a simulated failure leaves nothing to remove.
    if (const WriteFault* fault = Fault()) {
        if (int code = (*fault)(path))
            return Failed(error, "cannot write", code);
    }
    std::filesystem::path temp = TemporaryPath(path);
    // O_EXCL makes the open fail if the name is already taken, so an existing file is never
    // written into.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failed(error, "cannot create " + temp.filename().string(), errno);
    // The code is passed by value, so errno is read before close and remove can change it.
    auto abandon = [&](const std::string& what, int code) {
        ::close(fd);
        std::filesystem::remove(temp, ec);
        return Failed(error, what, code);
    };
    const char* data = bytes.data();
    size_t left = bytes.size();
    // One write may take only part of the data: of 10 bytes, a result of 4 moves data on by 4 and
    // leaves 6. A result of 0 is treated as a full disk, so the loop cannot spin without progress.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon("cannot write", n < 0 ? errno : ENOSPC);
        data += n;
        left -= size_t(n);
    }
    // Flushed before the rename, so that the final name does not come to refer to contents still
    // waiting to reach the disk.
    if (::fsync(fd) != 0)
        return abandon("cannot flush", errno);
    // Not sent through abandon, which would close the same descriptor a second time.
    if (::close(fd) != 0) {
        int code = errno;
        std::filesystem::remove(temp, ec);
        return Failed(error, "cannot close", code);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int code = errno;
        std::filesystem::remove(temp, ec);
        return Failed(error, "cannot replace the file", code);
    }
    FlushPersistentFolders();
    return true;
}

namespace {

// The process id in "<name>.tmp-<pid>-<n>", or 0 when the name is not a temporary's.
pid_t TemporaryOwner(const std::string& name) {
    // For "save.json.tmp-4312-7" the mark is at 9, so parsing starts at 14, reads 4312, stops at
    // the dash and reads 7 up to the end. A suffix such as "7x" gives 0, as does a name with
    // nothing before the mark.
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0)
        return 0;
    const char* begin = name.c_str() + mark + 5;
    const char* end = name.c_str() + name.size();
    long pid = 0;
    auto [dash, error] = std::from_chars(begin, end, pid);
    if (error != std::errc{} || dash == end || *dash != '-' || pid <= 0)
        return 0;
    unsigned long counter = 0;
    auto [last, counterError] = std::from_chars(dash + 1, end, counter);
    if (counterError != std::errc{} || last != end || dash + 1 == end)
        return 0;
    return pid_t(pid);
}

// Signal 0 delivers nothing; kill only checks whether the process exists and may be signalled.
bool ProcessIsRunning(pid_t pid) {
    // EPERM: it runs under another user, which is still running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Entries directly in the folder have depth 0, so files at depth 2 are still examined but
        // folders there are not entered.
        if (it.depth() >= 2)
            it.disable_recursion_pending();
        if (!it->is_regular_file(ec))
            continue;
        const pid_t owner = TemporaryOwner(it->path().filename().string());
        // This process's own temporaries are left alone because another thread may be writing one
        // now.
        if (owner == 0 || owner == ::getpid() || ProcessIsRunning(owner))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            ++removed;
    }
    return removed;
}

std::filesystem::path KeptAsideName(const std::filesystem::path& file) {
    // "20250102T030405Z": sortable and free of characters that some file systems refuse.
    using namespace std::chrono;
    const auto now = floor<seconds>(Clock::UtcNow());
    const auto today = floor<days>(now);
    const year_month_day date(today);
    // The time of day is what remains after whole days: 11045 seconds give 03:04:05.
    const hh_mm_ss time(now - today);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::string target = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail bit on out, not the bad bit on in, so it still returns an empty
    // string rather than nullopt.
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

int OpenBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                    std::uintmax_t& size, std::string* error) {
    auto fail = [&](std::string what) {
        if (error)
            *error = std::move(what);
        return -1;
    };
    // Opened first and checked through the descriptor, so what is measured is what is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int code = errno;
        ::close(fd);
        return fail(std::strerror(code));
    }
    // O_NONBLOCK lets the open return at once on a pipe with no writer, so that the pipe can be
    // refused here instead of hanging the caller.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("it is " + DescribeFileKind(info.st_mode) + ", not a regular file");
    }
    if (std::uintmax_t(info.st_size) > maxBytes) {
        ::close(fd);
        return fail("it holds " + std::to_string(info.st_size) + " bytes, more than the limit of " +
                    std::to_string(maxBytes));
    }
    // Set only on success; a failed call leaves the caller's value as it was.
    size = std::uintmax_t(info.st_size);
    return fd;
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes, std::string* error) {
    auto fail = [&](std::string what) -> std::optional<std::string> {
        if (error)
            *error = std::move(what);
        return std::nullopt;
    };
    std::uintmax_t size = 0;
    const int fd = OpenBoundedFile(path, maxBytes, size, error);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    // Reads to the end of the file rather than to the measured size. With a limit of 20000, a
    // first read of 16384 is kept, but a further 5000 would make 21384 and is refused before being
    // appended.
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int code = errno;
            ::close(fd);
            return fail(std::strerror(code));
        }
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (text.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return fail("it grew past the limit of " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return text;
}

}  // namespace engine
