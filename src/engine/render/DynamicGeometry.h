#pragma once
// World-space triangles that sprites, lines and particles write each frame. The render
// system owns one, clears it per camera and uploads it in one go; a texture per quad
// costs nothing extra as long as a run of draws needs at most eight distinct textures.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace blob {

class Texture;

struct DynamicVertex {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
    float slot;  // texture slot of the draw, filled by the render system
};

class DynamicGeometry {
public:
    // Corners counter-clockwise from the bottom-left; uv rect u0, v0 (top-left), u1, v1.
    void AddQuad(const Vector3 corners[4], const Vector4& uv, const Color& color, const Texture* texture);
    // A quad facing the camera, centred at `centre`, turned by `angle` radians.
    void AddBillboard(const Vector3& centre, const Vector3& right, const Vector3& up, float size, float angle,
                      const Color& color, const Texture* texture);
    // Two vertices of a strip (left and right edge); call twice or more, then EndStrip.
    void AddStripPair(const Vector3& a, const Vector3& b, float u, const Color& color, const Texture* texture);
    void EndStrip() { m_stripOpen = false; }

    // --- render system side
    struct Run {  // consecutive triangles sharing one texture
        const Texture* texture;
        std::uint32_t firstIndex, indexCount;
        std::uint32_t firstVertex;  // its vertices run up to the next run's firstVertex
    };
    void Clear();
    // Starts a new run even for the same texture (a new renderer begins here).
    void BreakRun() { m_breakRun = true; m_stripOpen = false; }
    const std::vector<DynamicVertex>& Vertices() const { return m_vertices; }
    std::vector<DynamicVertex>& Vertices() { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    const std::vector<Run>& Runs() const { return m_runs; }
    std::size_t RunMark() const { return m_runs.size(); }

private:
    void Touch(const Texture* texture, std::uint32_t indices);
    std::uint32_t Push(const Vector3& p, float u, float v, const std::uint8_t* c);

    std::vector<DynamicVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Run> m_runs;
    bool m_stripOpen = false;
    bool m_breakRun = false;
};

}  // namespace blob
