#pragma once

#include <cstdint>

// Heap allocations counted by the bench binary's replaced global operator new. Counted per
// thread, so a frame's figure is the main thread's own work, not a worker's loading beside it.
namespace alloc_counter {

// Allocations made by the calling thread since it started.
uint64_t ThisThread();

// While on, each allocation of the calling thread writes its call stack to stderr (addresses
// for addr2line): where a frame's allocations come from.
void SetTrace(bool on);

// Counts what the calling thread allocates between construction and Count().
class Scope {
public:
    Scope() : m_start(ThisThread()) {}
    uint64_t Count() const { return ThisThread() - m_start; }

private:
    uint64_t m_start;
};

}  // namespace alloc_counter
