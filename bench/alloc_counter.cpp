// The bench binary's global operator new and delete: malloc and free, with a per-thread count of
// allocations. Every form of new is replaced so none escapes the count (aligned and nothrow too).
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so counting works before main and on every thread without set-up.
thread_local uint64_t t_allocations = 0;
thread_local bool t_trace = false;

void Trace() {
    if (!t_trace)
        return;
    t_trace = false;  // backtrace may allocate on its first call
    void* frames[24];
    int count = backtrace(frames, 24);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    const char separator[] = "--\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, separator, sizeof separator - 1);
    t_trace = true;
}

void* Allocate(std::size_t size) {
    ++t_allocations;
    Trace();
    // malloc(0) may return null; new must return a unique pointer.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++t_allocations;
    Trace();
    std::size_t alignment = std::max(std::size_t(align), sizeof(void*));
    // aligned_alloc wants the size to be a multiple of the alignment.
    std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded);
}

}  // namespace

namespace alloc_counter {

uint64_t ThisThread() {
    return t_allocations;
}

void SetTrace(bool on) {
    if (on) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before tracing starts
    }
    t_trace = on;
}

}  // namespace alloc_counter

void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
