/*
 * Packs colours into 32-bit values and turns rectangles and fans into quads, appended in call
 * order. Both add methods drop input whose alpha byte is zero.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace blob {

std::uint32_t PackColor(const Color& c) {
    // Clamping keeps a channel from spilling into its neighbour's byte, and adding 0.5 rounds to
    // nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

Color UnpackColor(std::uint32_t rgba) {
    auto f = [&](int shift) { return float((rgba >> shift) & 0xff) / 255.0f; };
    return {f(0), f(8), f(16), f(24)};
}

void UiDrawList::AddQuad(Vector2 min, Vector2 max, Vector4 uv, std::uint32_t rgba, int page) {
    if ((rgba >> 24) == 0) return;  // fully transparent: nothing to draw
    // Positions have y up while v grows downward, so the bottom corners take uv.w and the top ones
    // uv.y.
    m_quads.push_back({{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}},
                       {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}},
                       rgba,
                       page});
}

void UiDrawList::AddFan(const Vector2* points, const Vector2* uvs, int count, std::uint32_t rgba, int page) {
    if (count < 3 || (rgba >> 24) == 0) return;
    // Five points give three quads, with corners 0 1 2 2, 0 2 3 3 and 0 3 4 4.
    for (int i = 1; i + 1 < count; ++i)
        m_quads.push_back({{points[0], points[i], points[i + 1], points[i + 1]}, {uvs[0], uvs[i], uvs[i + 1], uvs[i + 1]}, rgba, page});
}

}  // namespace blob
