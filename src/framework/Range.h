#pragma once
// Configured ranges with a lower and an upper bound.
#include <cstdint>

namespace Hypercasual::Core {

struct RangeInt {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

struct RangeFloat {
    float Min = 0;
    float Max = 0;
};

}  // namespace Hypercasual::Core
