// A collapsed console over a still game allocates nothing per frame (once warmed up), so leaving
// it on while playing costs no heap churn. Counts every operator new of this test binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "debugger_fixture.h"

// AddressSanitizer brings operator new of its own; the count is taken in ordinary builds.
#if defined(__SANITIZE_ADDRESS__)
#define DECANT_COUNT_ALLOCATIONS 0
#else
#define DECANT_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

#if DECANT_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

using testsupport::DebuggerTest;

TEST_F(DebuggerTest, ACollapsedIdlePassAllocatesNothing) {
    if (!DECANT_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    MakeDebugger(true);
    engine::Log::Info("a line, 关卡");
    Frames(70);  // fonts built, frame rate shown, every buffer grown
    const long before = g_allocations.load();
    for (int i = 0; i < 10; ++i) {
        debugger->Update();
        debugger->OnGUI();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
