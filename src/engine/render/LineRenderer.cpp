/*
 * Turns the stored points into one camera-facing ribbon strip. BuildGeometry measures the full
 * length first, then walks the points again and emits a vertex pair at each, taking width, colour
 * and texture u from the distance run so far. Fewer than two points draw nothing.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"

namespace blob {

LineRenderer::LineRenderer() { SetSharedMaterial(DefaultMaterial()); }

const MaterialRef& LineRenderer::DefaultMaterial() {
    static MaterialRef m = [] {
        auto mat = std::make_shared<Material>("Sprite", "Line Default");
        mat->SetRenderQueue(3000);
        return mat;
    }();
    return m;
}

void LineRenderer::SetPositions(const Vector3* points, std::size_t count) { positions.assign(points, points + count); }

void LineRenderer::SetPosition(std::size_t index, const Vector3& p) {
    if (index < positions.size()) positions[index] = p;
}

void LineRenderer::BuildGeometry(DynamicGeometry& out, const Camera& camera) const {
    const std::size_t n = positions.size();
    if (n < 2) return;
    const Matrix4& m = GetNode().LocalToWorld();
    auto at = [&](std::size_t i) {
        const Vector3& p = positions[i % n];
        return useWorldSpace ? p : Vector3(m * Vector4(p, 1));
    };
    const Vector3 view = camera.GetNode().Forward();
    // A loop visits point 0 again at the end: with 4 points count is 5 and at(4) wraps to the
    // first.
    const std::size_t count = loop ? n + 1 : n;
    float total = 0;
    for (std::size_t i = 1; i < count; ++i) total += glm::length(at(i) - at(i - 1));
    const Material* mat = ActiveMaterial();
    const Color tint = mat ? mat->GetColor("_Color") : Color::White();
    float run = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = at(i);
        if (i > 0) run += glm::length(p - at(i - 1));
        // Direction at a joint: the average of the two segments, so corners stay closed.
        const Vector3 prev = i > 0 ? at(i - 1) : (loop ? at(n - 1) : p);
        // The closing pair of a loop sits on point 0, so its next neighbour is point 1.
        const Vector3 next = i + 1 < count ? at(i + 1) : (loop ? at(1) : p);
        Vector3 dir = next - prev;
        // Coinciding neighbours, or a direction along the view, give a zero vector that normalize
        // would turn into NaN, hence both fallbacks.
        if (glm::dot(dir, dir) < 1e-12f) dir = Vector3(1, 0, 0);
        Vector3 side = glm::cross(glm::normalize(dir), view);
        if (glm::dot(side, side) < 1e-12f) side = Vector3(0, 1, 0);
        side = glm::normalize(side);
        const float t = total > 0 ? run / total : 0;
        const float half = LerpF(startWidth, endWidth, t) * 0.5f;
        const Color c = Lerp(startColor, endColor, t);
        // With tileLength 0.5, a point 2 units along gets u = 4.
        const float u = tileLength > 0 ? run / tileLength : t;
        out.AddStripPair(p + side * half, p - side * half, u,
                         {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, texture.get());
    }
    out.EndStrip();
}

}  // namespace blob
