#pragma once
// The saved record of one blob: its size step and its particle positions in ring order,
// in the frame of the current level object.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"

struct BlobInfo {
    std::int32_t size = 0;
    std::vector<blob::Vector3> positions;

    template <class V> void Fields(V& v) {
        v("size", size);
        v("positions", positions);
    }
};
