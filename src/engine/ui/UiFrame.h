#pragma once
// Where a laid-out element sits on its canvas: the canvas position of its pivot, the
// scale from its own units to canvas units, and its rectangle around the pivot.
#include <glm/common.hpp>

#include "engine/core/Math.h"

namespace blob {

struct UiFrame {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Vector2 min{0, 0}, max{0, 0};  // local, relative to the pivot

    Vector2 ToCanvas(Vector2 local) const { return origin + local * scale; }
    Vector2 ToLocal(Vector2 canvas) const { return (canvas - origin) / scale; }
    Vector2 CanvasMin() const { return glm::min(ToCanvas(min), ToCanvas(max)); }
    Vector2 CanvasMax() const { return glm::max(ToCanvas(min), ToCanvas(max)); }
    Vector2 Size() const { return max - min; }
    bool Contains(Vector2 canvas) const {
        const Vector2 a = CanvasMin(), b = CanvasMax();
        return canvas.x >= a.x && canvas.x <= b.x && canvas.y >= a.y && canvas.y <= b.y;
    }
};

}  // namespace blob
