/*
 * Wipes colour, depth and stencil as far as the current write masks and scissor allow, and leaves
 * the viewport covering the drawable.
 */
#include "engine/render/FrameClear.h"

#include <GLES3/gl3.h>

namespace blob {

void ClearFrame(const Color& color, Vector2 drawableSize) {
    glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace blob
