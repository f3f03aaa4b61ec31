#pragma once
// Counts heap allocations of the whole benchmark program (operator new is replaced).
#include <cstdint>

namespace blob::bench {
std::uint64_t AllocationCount();
// While on, each counted allocation also writes its call stack to stderr (addresses as
// "binary(+offset)", for addr2line): how the sources of stray allocations are found.
void SetAllocationTrace(bool on);
}
