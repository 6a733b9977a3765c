#pragma once
// Counts every allocation of the test program that includes it (once): frames
// must not allocate, and a test compares the count around a run of them.

#include <atomic>
#include <cstdlib>
#include <new>

namespace quor::testing {
inline std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++quor::testing::allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
