#pragma once
// Replaces the global allocator with one that counts every C++ allocation and its bytes
// (the C library's, a driver's included, are not counted). It defines the replacements, so
// include it from the one source file of a benchmark executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace gb::bench {

inline std::atomic<long long> allocations{0};
inline std::atomic<long long> allocatedBytes{0};

inline void* CountedAllocation(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

} // namespace gb::bench

void* operator new(std::size_t n) { return gb::bench::CountedAllocation(n); }
void* operator new[](std::size_t n) { return gb::bench::CountedAllocation(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
