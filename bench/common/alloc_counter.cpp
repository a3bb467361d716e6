// Replaces the global operator new and delete to count heap allocations.
#include "bench/common/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Counts heap allocations by routing the replaced operator new forms through two helpers that bump
// one shared atomic counter. Deletes do not lower it, so callers read it before and after a
// stretch of work and subtract.
std::atomic<size_t> g_allocations{0};

// A request for 0 bytes becomes 1, because malloc(0) may return null while operator new must
// return a valid pointer.
void* Allocate(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    size_t align = static_cast<size_t>(a);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // become 32.
    size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
size_t Allocations() {
    // Relaxed order is enough for a plain count; it does not order other memory accesses between
    // threads.
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(size_t n) {
    return Allocate(n);
}
void* operator new[](size_t n) {
    return Allocate(n);
}
void* operator new(size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
