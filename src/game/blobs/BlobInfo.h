#pragma once
// The saved record of one blob: its size step and its particle positions in ring order.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct BlobInfo {
    std::int32_t size = 0;
    std::vector<blob::Vector3> positions;
};
