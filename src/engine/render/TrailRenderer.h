#pragma once
// A ribbon left behind a moving node. A point is dropped whenever the node has moved
// `minVertexDistance` from the last one; each point lives `time` seconds. The ribbon runs
// from the node (age 0: startWidth, colour gradient at 0) to the oldest point (endWidth,
// gradient at its age / time), facing the camera. Points live in a fixed ring, so a trail
// allocates nothing while it runs; when the ring is full the oldest point goes first.
#include <array>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace blob {

class TrailRenderer : public Renderer {
public:
    static constexpr std::size_t MAX_POINTS = 256;

    TrailRenderer();
    Kind GetKind() const override { return Kind::Dynamic; }

    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds > 1e-3f ? seconds : 1e-3f; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float d) { minVertexDistance = d > 0 ? d : 0; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float w) { startWidth = w; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float w) { endWidth = w; }
    const Gradient& ColorGradient() const { return colorGradient; }
    void SetColorGradient(const Gradient& g) { colorGradient = g; }
    // While off, no point is added; the ones there still age and go.
    bool Emitting() const { return emitting; }
    void SetEmitting(bool on) { emitting = on; }
    const TextureRef& GetTexture() const { return texture; }
    void SetTexture(TextureRef t) { texture = std::move(t); }

    void Clear() { m_first = m_count = 0; }
    std::size_t PointCount() const { return m_count; }

    void BuildGeometry(DynamicGeometry& out, const Camera& camera) const override;
    static const MaterialRef& DefaultMaterial();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    const Point& Newest(std::size_t k) const { return m_points[(m_first + m_count - 1 - k) % MAX_POINTS]; }

    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f, endWidth = 0.0f;
    Gradient colorGradient;
    bool emitting = true;
    TextureRef texture;
    std::array<Point, MAX_POINTS> m_points{};
    std::size_t m_first = 0, m_count = 0;  // ring: oldest at m_first
};

}  // namespace blob
