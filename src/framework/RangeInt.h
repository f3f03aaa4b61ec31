#pragma once
// A configured range of integers. Whether a draw includes Max is said where it is drawn.
#include <cstdint>

struct RangeInt {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

struct RangeFloat {
    float Min = 0;
    float Max = 0;
};
