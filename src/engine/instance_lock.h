#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One running game per data folder: two games on one folder would each save over the other's
// progress. An advisory lock on "<folder>/decant.lock", held while this object lives and let go by
// the system when the process dies, however it dies. The lock file itself stays; it holds only
// the owner's process id, for whoever wonders whose it is.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return m_fd >= 0; }
    // Why the lock is not held ("another game is running on this data folder (process 1234)").
    const std::string& error() const { return m_error; }

    static constexpr const char* kFileName = "decant.lock";

private:
    int m_fd = -1;
    std::string m_error;
};

}  // namespace engine
