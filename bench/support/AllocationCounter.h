#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made through operator new in the benchmark program, so a
// benchmark can report allocations per iteration. Link AllocationCounter.cpp to use it.
namespace allocation_counter {
std::size_t Count();
} // namespace allocation_counter
