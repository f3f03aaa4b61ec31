#pragma once
// One row of the gate value table: a gate value and its relative weight (turned into the
// cumulative share when the spawner starts).
#include <cstdint>

struct MultiplierWithProbability {
    std::int32_t multiplier = 2;
    float probability = 1;
};
