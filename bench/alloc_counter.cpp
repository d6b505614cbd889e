// The bench binary's global operator new and delete, and its malloc family, each with a
// per-thread count. Every form of new is replaced so none escapes the count (aligned and nothrow
// too). The malloc family is defined in the executable, so the dynamic linker binds every shared
// library's calls to it; it forwards to glibc's own entry points (__libc_malloc and kin), which
// need no dlsym and so work from the first allocation of the process.
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so counting works before main and on every thread without set-up.
thread_local uint64_t t_news = 0;
thread_local uint64_t t_mallocs = 0;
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

void CountMalloc() {
    ++t_mallocs;
    Trace();
}

void* Allocate(std::size_t size) {
    ++t_news;
    // malloc(0) may return null; new must return a unique pointer.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++t_news;
    std::size_t alignment = std::max(std::size_t(align), sizeof(void*));
    // aligned_alloc wants the size to be a multiple of the alignment.
    std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded);
}

}  // namespace

namespace alloc_counter {

Counts ThisThread() {
    return {t_news, t_mallocs};
}

void SetTrace(bool on) {
    if (on) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before tracing starts
    }
    t_trace = on;
}

}  // namespace alloc_counter

extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    CountMalloc();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountMalloc();
    return __libc_calloc(count, size);
}
// A realloc may move the block (a fresh allocation) or resize it in place: counted either way,
// as the allocator is entered. realloc(p, 0) frees and is not counted.
void* realloc(void* p, std::size_t size) noexcept {
    if (p && size == 0) {
        __libc_free(p);
        return nullptr;
    }
    CountMalloc();
    return __libc_realloc(p, size);
}
void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    CountMalloc();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    CountMalloc();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    CountMalloc();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    CountMalloc();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    CountMalloc();
    return __libc_pvalloc(size);
}
void free(void* p) noexcept {
    __libc_free(p);
}

}  // extern "C"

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
