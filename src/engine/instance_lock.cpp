#include "engine/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
#if defined(__EMSCRIPTEN__)
    // A browser tab is one process with a storage of its own; there is nothing to share.
    (void)folder;
    m_fd = 0;
#else
    const std::filesystem::path path = folder / kFileName;
    // O_NOFOLLOW|O_NONBLOCK: a link or a pipe planted at the name neither redirects nor blocks.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        m_error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        char owner[32] = {};
        const ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
        ::close(fd);
        if (code == EWOULDBLOCK) {
            m_error = "the game is already running on the data folder " + folder.string();
            if (n > 0)
                m_error += " (process " + std::string(owner, size_t(n)) + ")";
        } else {
            m_error = "cannot lock " + path.string() + ": " + std::strerror(code);
        }
        return;
    }
    const std::string pid = std::to_string(::getpid());
    // The id is only a courtesy to whoever reads the file; the lock is what counts.
    [[maybe_unused]] const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    m_fd = fd;
#endif
}

InstanceLock::~InstanceLock() {
#if !defined(__EMSCRIPTEN__)
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

}  // namespace engine
