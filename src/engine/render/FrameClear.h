#pragma once
// Clears the back buffer of the current GL context.
#include "engine/core/Math.h"

namespace blob {
void ClearFrame(const Color& color, Vector2 drawableSize);
}
