#include "engine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/engine_state.h"
#include "engine/persistent_storage.h"

namespace engine {

namespace {

// Tools write files with no engine state made; they get no test faults either.
const WriteFault* Fault() {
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (std::filesystem::is_directory(path, ec))
        return Failed(error, "a folder is in the way", EISDIR);
    if (const WriteFault* fault = Fault()) {
        if (int code = (*fault)(path))
            return Failed(error, "cannot write", code);
    }
    std::filesystem::path temp = TemporaryPath(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failed(error, "cannot create " + temp.filename().string(), errno);
    auto abandon = [&](const std::string& what, int code) {
        ::close(fd);
        std::filesystem::remove(temp, ec);
        return Failed(error, what, code);
    };
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon("cannot write", n < 0 ? errno : ENOSPC);
        data += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0)
        return abandon("cannot flush", errno);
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

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes, std::string* error) {
    auto fail = [&](std::string what) -> std::optional<std::string> {
        if (error)
            *error = std::move(what);
        return std::nullopt;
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
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? "it is a folder, not a file"
                                          : "it is not a regular file");
    }
    if (std::uintmax_t(info.st_size) > maxBytes) {
        ::close(fd);
        return fail("it holds " + std::to_string(info.st_size) + " bytes, more than the limit of " +
                    std::to_string(maxBytes));
    }
    std::string text;
    char buffer[16384];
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
