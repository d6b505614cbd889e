/*
 * Checks that a data folder can be held by one lock at a time, within a process and across
 * processes, and is free again once the holder is destroyed.
 */
#include "engine/instance_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;

TEST(InstanceLockTest, OneGamePerDataFolder) {
    testsupport::TempDir folder;
    {
        engine::InstanceLock first(folder.path());
        ASSERT_TRUE(first.held()) << first.error();
        // Same process, second object: a lock kept per process would let this through.
        engine::InstanceLock second(folder.path());
        EXPECT_FALSE(second.held());
        EXPECT_THAT(second.error(), HasSubstr("already running"));
        EXPECT_THAT(second.error(), HasSubstr(folder.path().string()));
        EXPECT_THAT(second.error(), HasSubstr("process " + std::to_string(::getpid())));

        // Another process is refused just the same.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit leaves at once, without the cleanup that belongs to the parent, and code 0 means
        // the lock was refused.
        if (child == 0)
            ::_exit(engine::InstanceLock(folder.path()).held() ? 1 : 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child took the lock";

        // Tests run side by side, each on its own folder.
        testsupport::TempDir other;
        EXPECT_TRUE(engine::InstanceLock(other.path()).held());
    }
    EXPECT_TRUE(engine::InstanceLock(folder.path()).held()) << "let go with its owner";
}

}  // namespace
