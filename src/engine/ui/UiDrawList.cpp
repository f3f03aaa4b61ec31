#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace blob {

std::uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void UiDrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

void UiDrawList::Use(int page, std::uint32_t indices) {
    if (m_batches.empty() || m_batches.back().page != page)
        m_batches.push_back({page, static_cast<std::uint32_t>(m_indices.size()), 0});
    m_batches.back().indexCount += indices;
}

void UiDrawList::AddQuad(Vector2 min, Vector2 max, Vector4 uv, std::uint32_t rgba, int page) {
    if ((rgba >> 24) == 0) return;  // fully transparent: nothing to draw
    Use(page, 6);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.push_back({min.x, min.y, uv.x, uv.w, rgba});
    m_vertices.push_back({max.x, min.y, uv.z, uv.w, rgba});
    m_vertices.push_back({max.x, max.y, uv.z, uv.y, rgba});
    m_vertices.push_back({min.x, max.y, uv.x, uv.y, rgba});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m_indices.push_back(base + i);
}

void UiDrawList::AddFan(const Vector2* points, const Vector2* uvs, int count, std::uint32_t rgba, int page) {
    if (count < 3 || (rgba >> 24) == 0) return;
    Use(page, static_cast<std::uint32_t>(count - 2) * 3);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    for (int i = 0; i < count; ++i) m_vertices.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, rgba});
    for (int i = 1; i + 1 < count; ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + static_cast<std::uint32_t>(i));
        m_indices.push_back(base + static_cast<std::uint32_t>(i) + 1);
    }
}

}  // namespace blob
