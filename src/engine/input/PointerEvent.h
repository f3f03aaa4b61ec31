#pragma once
// What the input system tells listeners about one pointer (the mouse or one finger).
#include "engine/core/Math.h"

namespace blob {

struct PointerEvent {
    int pointerId = 0;        // the mouse is 0, fingers count from 1
    Vector2 pixel{0, 0};      // window pixels, origin bottom-left
    Vector2 position{0, 0};   // inches, origin bottom-left
    bool followed = false;    // the pointer the one-finger view follows
    bool down = false;        // the pointer is pressed after this event (a hovering mouse is not)
};

}  // namespace blob
