#pragma once
// A picture in the UI atlas: its region, pixel size and, for nine-slice drawing, the
// border widths (pixels) that keep their size when the picture is stretched.
#include <string>

#include "engine/core/Math.h"
#include "engine/text/TextureAtlas.h"

namespace blob {

struct UiSprite {
    std::string name;
    AtlasRegion region;
    Vector2 size{0, 0};         // pixels
    Vector4 border{0, 0, 0, 0}; // left, bottom, right, top in pixels
    float Aspect() const { return size.y > 0 ? size.x / size.y : 1.0f; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace blob
