/*
 * Collects quads, billboards and strips into one vertex and one index array, cut into runs of
 * equal texture. Touch opens or extends a run and has to come before Push and the index writes,
 * because a new run records the current array sizes as its start.
 */
#include "engine/render/DynamicGeometry.h"

#include <algorithm>
#include <cmath>

namespace blob {
namespace {
void ToBytes(const Color& c, std::uint8_t* out) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    out[0] = b(c.r), out[1] = b(c.g), out[2] = b(c.b), out[3] = b(c.a);
}
}  // namespace

void DynamicGeometry::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_runs.clear();
    m_stripOpen = false;
}

void DynamicGeometry::Touch(const Texture* texture, std::uint32_t indices) {
    if (m_breakRun || m_runs.empty() || m_runs.back().texture != texture)
        m_runs.push_back({texture, static_cast<std::uint32_t>(m_indices.size()), 0,
                          static_cast<std::uint32_t>(m_vertices.size())});
    m_breakRun = false;
    m_runs.back().indexCount += indices;
}

std::uint32_t DynamicGeometry::Push(const Vector3& p, float u, float v, const std::uint8_t* c) {
    DynamicVertex dv{{p.x, p.y, p.z}, {u, v}, {c[0], c[1], c[2], c[3]}, 0};
    m_vertices.push_back(dv);
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void DynamicGeometry::AddQuad(const Vector3 corners[4], const Vector4& uv, const Color& color, const Texture* texture) {
    // Closes any open strip, or the next pair would join onto this quad's corners.
    m_stripOpen = false;
    std::uint8_t c[4];
    ToBytes(color, c);
    Touch(texture, 6);
    const std::uint32_t a = Push(corners[0], uv.x, uv.w, c);
    Push(corners[1], uv.z, uv.w, c);
    Push(corners[2], uv.z, uv.y, c);
    Push(corners[3], uv.x, uv.y, c);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m_indices.push_back(a + i);
}

void DynamicGeometry::AddBillboard(const Vector3& centre, const Vector3& right, const Vector3& up, float size,
                                   float angle, const Color& color, const Texture* texture) {
    // r and u are the half axes turned by angle; at 90 degrees r points along up and u along minus
    // right.
    const float h = size * 0.5f, cs = std::cos(angle) * h, sn = std::sin(angle) * h;
    const Vector3 r = right * cs + up * sn, u = up * cs - right * sn;
    const Vector3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
    AddQuad(corners, Vector4(0, 0, 1, 1), color, texture);
}

void DynamicGeometry::AddStripPair(const Vector3& a, const Vector3& b, float u, const Color& color, const Texture* texture) {
    std::uint8_t c[4];
    ToBytes(color, c);
    // The first pair, or one with another texture, adds vertices but no triangles. A later pair
    // joins the two vertices before it: pairs 0, 1 and 2, 3 give triangles 0 1 3 and 0 3 2.
    const bool join = m_stripOpen && !m_runs.empty() && m_runs.back().texture == texture;
    Touch(texture, join ? 6 : 0);
    const std::uint32_t i = Push(a, u, 1, c);
    Push(b, u, 0, c);
    if (join)
        for (std::uint32_t k : {i - 2, i - 1, i + 1, i - 2, i + 1, i}) m_indices.push_back(k);
    m_stripOpen = true;
}

}  // namespace blob
