/*
 * Builds a few basic shapes and moves a mesh's arrays into GL buffers. The shape builders fill CPU
 * arrays only and need no GL context. The first Bind creates the GL objects, interleaves the
 * arrays into GpuVertex records and uploads them; later calls just bind the vertex array until
 * m_dirty is set again.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GlAttribs.h"

namespace blob {
namespace {

// One interleaved vertex as the buffer stores it; the attribute pointers in Bind must match its
// field types and counts.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    std::uint8_t bones[4];
    float weights[4];
};

// Rounds to nearest instead of truncating: 0.5 gives 128 and 1 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// c is the centre, u and v are half-edges. Texture v runs downward, so (0, 0) lies at c - u + v.
// Callers pick u and v so that u x v points against n, which gives all faces the same winding. A
// cube's second face has base 4 and indices 4, 5, 6, 4, 6, 7.
void AddQuadFace(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    const auto base = static_cast<std::uint16_t>(m.positions.size());
    const Vector3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uvs[i]);
    }
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

}  // namespace

// A mesh that was never bound has zero ids and makes no GL call; otherwise a GL context must be
// current here.
Mesh::~Mesh() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
}

void Mesh::Bind() const {
    if (!m_vao) {
        // A fresh vertex array has no per-instance attributes set, so a remembered binding would
        // be stale.
        m_instanceBinding = {};
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
    }
    glBindVertexArray(m_vao);
    if (!m_dirty) return;
    m_dirty = false;
    std::vector<GpuVertex> v(positions.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        GpuVertex& g = v[i];
        // Arrays shorter than positions are filled in per vertex: normal -z, uv (0, 0), white, and
        // full weight on bone 0.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 0, -1);
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0);
        const Color c = i < colors.size() ? colors[i] : Color::White();
        const BoneWeight bw = i < boneWeights.size() ? boneWeights[i] : BoneWeight{};
        for (int k = 0; k < 3; ++k) g.position[k] = positions[i][k], g.normal[k] = n[k];
        g.uv[0] = uv.x, g.uv[1] = uv.y;
        g.color[0] = ToByte(c.r), g.color[1] = ToByte(c.g), g.color[2] = ToByte(c.b), g.color[3] = ToByte(c.a);
        for (int k = 0; k < 4; ++k) g.bones[k] = bw.index[k], g.weights[k] = bw.weight[k];
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so it must be made while m_vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(GpuVertex));
    auto at = [](std::size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(gl::A_POSITION);
    glVertexAttribPointer(gl::A_POSITION, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(gl::A_NORMAL);
    glVertexAttribPointer(gl::A_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(gl::A_UV);
    glVertexAttribPointer(gl::A_UV, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(gl::A_COLOR);
    // Normalised, so byte 255 reaches the shader as 1.0; the bone numbers below are not, so 2
    // arrives as 2.0.
    glVertexAttribPointer(gl::A_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(gl::A_BONES);
    glVertexAttribPointer(gl::A_BONES, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(GpuVertex, bones)));
    glEnableVertexAttribArray(gl::A_WEIGHTS);
    glVertexAttribPointer(gl::A_WEIGHTS, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, weights)));
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    const float h = size * 0.5f;
    AddQuadFace(*m, {0, 0, 0}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m;
}

// Faces share no vertices, 24 in all, so each keeps its flat normal and the edges stay hard.
std::shared_ptr<Mesh> Mesh::Cube(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float h = size * 0.5f;
    const Vector3 X(h, 0, 0), Y(0, h, 0), Z(0, 0, h);
    AddQuadFace(*m, -Z, X, Y, {0, 0, -1});
    AddQuadFace(*m, Z, -X, Y, {0, 0, 1});
    AddQuadFace(*m, X, Z, Y, {1, 0, 0});
    AddQuadFace(*m, -X, -Z, Y, {-1, 0, 0});
    AddQuadFace(*m, Y, X, Z, {0, 1, 0});
    AddQuadFace(*m, -Y, X, -Z, {0, -1, 0});
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    // At 90 segments there are 45 rings and 46 * 91 = 4186 vertices, well within 16-bit indices.
    const int seg = std::clamp(segments, 4, 90), rings = std::max(2, seg / 2);
    for (int r = 0; r <= rings; ++r) {
        const float phi = PI * float(r) / float(rings);
        // The extra column repeats the first position with u = 1, so the texture does not run
        // backwards across the seam.
        for (int s = 0; s <= seg; ++s) {
            const float th = 2 * PI * float(s) / float(seg);
            const Vector3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({float(s) / float(seg), float(r) / float(rings)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            const auto a = std::uint16_t(r * (seg + 1) + s), b = std::uint16_t(a + seg + 1);
            for (std::uint16_t i : {a, b, std::uint16_t(a + 1), std::uint16_t(a + 1), b, std::uint16_t(b + 1)})
                m->indices.push_back(i);
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::SkinnedDisc(int ringBones, int rings, float bulge) {
    auto m = std::make_shared<Mesh>();
    m->name = "skinned disc";
    // The centre bone's number is n, so the limit of 250 keeps it within a byte; at most 1 + 16 *
    // 500 = 8001 vertices also fit 16-bit indices.
    const int n = std::clamp(ringBones, 3, 250);
    const int rr = std::clamp(rings, 1, 16);
    const int perRing = n * 2;  // two vertices per bone span keep the rim round between bones
    const auto centre = static_cast<std::uint8_t>(n);
    // Centre vertex.
    m->positions.push_back({0, 0, -bulge});
    m->normals.push_back({0, 0, -1});
    m->uvs.push_back({0.5f, 0.5f});
    m->boneWeights.push_back({{centre, 0, 0, 0}, {1, 0, 0, 0}});
    for (int r = 1; r <= rr; ++r) {
        const float f = float(r) / float(rr);                   // 0 centre .. 1 rim
        const float z = -bulge * std::sqrt(std::max(0.0f, 1 - f * f));
        for (int k = 0; k < perRing; ++k) {
            const float a = 2 * PI * float(k) / float(perRing);
            const Vector3 p(f * std::cos(a), f * std::sin(a), z);
            m->positions.push_back(p);
            // Normal of the cushion: outward at the rim, toward the viewer in the middle.
            m->normals.push_back(glm::normalize(Vector3(p.x, p.y, bulge > 0 ? -std::max(0.05f, -z / bulge) : -1.0f)));
            m->uvs.push_back({0.5f + 0.5f * p.x, 0.5f - 0.5f * p.y});
            // The rim point between bones b0 and b1 follows both; inner points blend in the centre.
            const float bonePos = float(k) / 2.0f;
            // With 8 bones, k = 15 gives bonePos 7.5, so bones 7 and 0 share the point equally. At
            // f = 0.5, wr is 0.25 and the weights are 0.125, 0.125 and 0.75 for the centre, which
            // sum to 1.
            const int b0 = int(bonePos) % n, b1 = (b0 + 1) % n;
            const float t = bonePos - std::floor(bonePos);
            const float wr = f * f;  // the rim drives the outline, the middle stays with the centre
            BoneWeight bw;
            bw.index = {std::uint8_t(b0), std::uint8_t(b1), centre, 0};
            bw.weight = {wr * (1 - t), wr * t, 1 - wr, 0};
            m->boneWeights.push_back(bw);
        }
    }
    // The innermost ring is a fan around vertex 0; the modulo joins its last vertex to the first.
    for (int k = 0; k < perRing; ++k) {
        const auto a = std::uint16_t(1 + k), b = std::uint16_t(1 + (k + 1) % perRing);
        for (std::uint16_t i : {std::uint16_t(0), a, b}) m->indices.push_back(i);
    }
    for (int r = 1; r < rr; ++r)
        for (int k = 0; k < perRing; ++k) {
            const auto a = std::uint16_t(1 + (r - 1) * perRing + k);
            const auto b = std::uint16_t(1 + (r - 1) * perRing + (k + 1) % perRing);
            const auto c = std::uint16_t(a + perRing), d = std::uint16_t(b + perRing);
            for (std::uint16_t i : {a, c, d, a, d, b}) m->indices.push_back(i);
        }
    for (int b = 0; b < n; ++b) {
        const float a = 2 * PI * float(b) / float(n);
        // The inverse of a bone that is only moved to its rim point is the opposite move. The
        // order must match the bone numbers in boneWeights.
        m->bindPoses.push_back(glm::translate(Matrix4(1), -Vector3(std::cos(a), std::sin(a), 0)));
    }
    m->bindPoses.push_back(Matrix4(1));  // centre bone at the origin
    return m;
}

}  // namespace blob
