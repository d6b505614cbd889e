#pragma once

#include <cstdint>

// Heap allocations of the bench binary, counted twice: by its replaced global operator new (the
// game's own C++ allocations) and by its own malloc family, which the shared libraries bind to as
// well (SDL, FreeType and libstdc++ included), so the second count is every heap block made.
// Counted per thread, so a frame's figure is the main thread's own work, not a worker's loading
// beside it.
namespace alloc_counter {

struct Counts {
    uint64_t news = 0;     // operator new calls
    uint64_t mallocs = 0;  // malloc, calloc, realloc and the aligned forms; new's own included
};

// Allocations made by the calling thread since it started.
Counts ThisThread();

// While on, each malloc-level allocation of the calling thread writes its call stack to stderr
// (addresses for addr2line): where a frame's allocations come from.
void SetTrace(bool on);

// Counts what the calling thread allocates between construction and Count().
class Scope {
public:
    Scope() : m_start(ThisThread()) {}
    Counts Count() const {
        Counts now = ThisThread();
        return {now.news - m_start.news, now.mallocs - m_start.mallocs};
    }

private:
    Counts m_start;
};

}  // namespace alloc_counter
