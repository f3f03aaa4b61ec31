#pragma once
// A configured range of floats.
struct RangeFloat {
    float Min = 0;
    float Max = 1;
};
