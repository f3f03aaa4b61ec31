#pragma once
// Implemented by components that react to the pointer. The event system sends a press
// to the nearest handler on the hit graphic's node or its ancestors; that handler then
// gets the drags and the release of the same pointer, and a click when the release is
// over it again.
#include "engine/core/Math.h"

namespace blob {

class Canvas;

struct PointerEventData {
    int pointerId = 0;
    Vector2 screenPosition{0, 0};  // pixels, origin bottom-left
    Vector2 pressScreenPosition{0, 0};
    Vector2 canvasPosition{0, 0};  // on the canvas of the handler
    const Canvas* canvas = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace blob
