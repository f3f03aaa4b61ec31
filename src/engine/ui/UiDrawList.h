#pragma once
// Triangles of one frame of UI in screen pixels (origin bottom-left, y up), grouped into
// batches by atlas page in drawing order. Buffers are cleared, not freed, between frames.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextureAtlas.h"

namespace blob {

struct UiVertex {
    float x, y;
    float u, v;
    std::uint32_t rgba;  // straight alpha, bytes R, G, B, A in memory
};

struct UiBatch {
    int page = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

std::uint32_t PackColor(const Color& c);

class UiDrawList {
public:
    void Clear();
    // An axis-aligned quad; uv (u0, v0) is the top-left texel corner, (u1, v1) bottom-right.
    void AddQuad(Vector2 min, Vector2 max, Vector4 uv, std::uint32_t rgba, int page);
    // A convex polygon (fan from the first point); uvs per point.
    void AddFan(const Vector2* points, const Vector2* uvs, int count, std::uint32_t rgba, int page);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    const std::vector<UiBatch>& Batches() const { return m_batches; }
    std::size_t QuadCount() const { return m_indices.size() / 6; }

private:
    void Use(int page, std::uint32_t indices);
    std::vector<UiVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<UiBatch> m_batches;
};

}  // namespace blob
