#pragma once
// One skin's dress for the blobs: a body material per effective step.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

struct BlobVisualGroup {
    struct Group {
        blob::Color Color;  // authored; nothing reads it
        blob::MaterialRef Material;
    };
    std::int32_t SkinId = 0;
    std::vector<Group> VisualGroupe;
};
