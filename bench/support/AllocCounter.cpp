/*
 * Replaces the global allocation operators with malloc-based ones that bump one shared counter
 * and, while tracing is on, print the requesting call stack. A request is counted before its
 * memory is obtained, so a failed one counts too. Array forms forward to the single-object forms
 * and are thus counted once. A thread-local flag keeps allocations made inside a trace from
 * starting another.
 */
#include "support/AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
thread_local bool t_inTrace = false;

// backtrace and backtrace_symbols_fd do not allocate once the unwinder is loaded, which
// the first call does (SetAllocationTrace makes it before tracing starts).
void Trace(std::size_t size) {
    if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    char head[64];
    int len = 0;
    const char* tag = "== allocation of ";
    // Built by hand on the stack, since a string or stream could allocate here. The 17 tag
    // characters, at most 20 digits of a 64-bit size and the newline take 38 of the 64 bytes.
    for (const char* c = tag; *c; ++c) head[len++] = *c;
    char digits[24];
    int d = 0;
    // Lowest digit first: 120 is stored as 0, 2, 1 and copied out backwards. The do-while gives
    // size 0 its one digit.
    do { digits[d++] = static_cast<char>('0' + size % 10); size /= 10; } while (size && d < 24);
    while (d) head[len++] = digits[--d];
    head[len++] = '\n';
    if (write(STDERR_FILENO, head, static_cast<std::size_t>(len)) < 0) {}
    // Skips the two innermost frames, normally Trace and the operator new that called it.
    backtrace_symbols_fd(frames + 2, n > 2 ? n - 2 : 0, STDERR_FILENO);
    t_inTrace = false;
}
}  // namespace

std::uint64_t blob::bench::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void blob::bench::SetAllocationTrace(bool on) {
    if (on) {
        void* frame[2];
        t_inTrace = true;
        backtrace(frame, 2);
        t_inTrace = false;
    }
    g_trace.store(on, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which would read as out of memory, so an empty request takes one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
// Aligned ones too, so an over-aligned type cannot hide from the count.
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
