#pragma once
// The quads of one frame of UI in screen pixels (origin bottom-left, y up), in drawing
// order, each naming the atlas page it samples. Triangles (radial fills) are stored as
// quads with a repeated corner. Cleared, not freed, between frames.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace blob {

struct UiQuad {
    Vector2 corners[4];  // bottom-left, bottom-right, top-right, top-left
    Vector2 uvs[4];
    std::uint32_t rgba;  // straight alpha, bytes R, G, B, A
    int page;
};

std::uint32_t PackColor(const Color& c);
Color UnpackColor(std::uint32_t rgba);

class UiDrawList {
public:
    void Clear() { m_quads.clear(); }
    // An axis-aligned quad; uv (u0, v0) is the top-left texel corner, (u1, v1) bottom-right.
    void AddQuad(Vector2 min, Vector2 max, Vector4 uv, std::uint32_t rgba, int page);
    // A polygon fanned from its first point; uvs per point.
    void AddFan(const Vector2* points, const Vector2* uvs, int count, std::uint32_t rgba, int page);

    const std::vector<UiQuad>& Quads() const { return m_quads; }
    std::size_t QuadCount() const { return m_quads.size(); }

private:
    std::vector<UiQuad> m_quads;
};

}  // namespace blob
