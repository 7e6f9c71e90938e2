#pragma once
// Replaces the global allocator with one that counts every C++ allocation and its bytes
// (the C library's, a driver's included, are not counted). It defines the replacements, so
// include it from the one source file of a benchmark executable. Every form of new (plain,
// array, nothrow, aligned) goes through the one counter, and Counted() reads count and bytes
// together, so that the two figures always describe the same allocations.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace gb::bench {

struct AllocationCount {
    long long count = 0;
    long long bytes = 0;
};

namespace detail {
inline std::atomic<long long> allocations{0};
inline std::atomic<long long> allocatedBytes{0};
} // namespace detail

inline AllocationCount Counted() { return {detail::allocations.load(), detail::allocatedBytes.load()}; }

inline void* CountedAllocation(std::size_t n, std::size_t align = 0) {
    detail::allocations.fetch_add(1, std::memory_order_relaxed);
    detail::allocatedBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    const std::size_t size = n ? n : 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                 : std::malloc(size);
    if (p) return p;
    throw std::bad_alloc();
}

inline void* CountedNoThrow(std::size_t n, std::size_t align = 0) noexcept {
    try {
        return CountedAllocation(n, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace gb::bench

void* operator new(std::size_t n) { return gb::bench::CountedAllocation(n); }
void* operator new[](std::size_t n) { return gb::bench::CountedAllocation(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return gb::bench::CountedNoThrow(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return gb::bench::CountedNoThrow(n); }
void* operator new(std::size_t n, std::align_val_t a) { return gb::bench::CountedAllocation(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return gb::bench::CountedAllocation(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
