#pragma once

#include <algorithm>
#include <future>
#include <thread>

namespace engine {

// How background work starts. The browser build has no threads: its "background" work runs when
// its result is first asked for, on the main thread.
#if defined(__EMSCRIPTEN__)
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

// Worker threads worth starting for parallel work: one per core, at most `cap`; 1 without threads.
inline int WorkerThreads(unsigned cap = 8) {
#if defined(__EMSCRIPTEN__)
    (void)cap;
    return 1;
#else
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, cap));
#endif
}

}  // namespace engine
