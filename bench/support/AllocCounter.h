#pragma once
// Counts heap allocations of the whole benchmark program (operator new is replaced).
#include <cstdint>

namespace blob::bench {
std::uint64_t AllocationCount();
}
