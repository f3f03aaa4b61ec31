/*
 * Records where a node has been and turns that record into a strip of vertex pairs. LateUpdate
 * first expires points at the old end of the ring, then may append one at the new end.
 * BuildGeometry only reads the ring and walks it from newest to oldest, taking ages from the same
 * game clock that stamped the points.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"

namespace blob {

TrailRenderer::TrailRenderer() { SetSharedMaterial(DefaultMaterial()); }

const MaterialRef& TrailRenderer::DefaultMaterial() {
    static MaterialRef m = [] {
        auto mat = std::make_shared<Material>("Sprite", "Trail Default");
        mat->SetRenderQueue(3000);
        return mat;
    }();
    return m;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();  // a trail does not jump from where the node was when it went away
}

void TrailRenderer::LateUpdate() {
    const float now = Time::GameTime();
    // Points are appended in time order, so the loop can stop at the first one still young enough.
    while (m_count > 0 && now - m_points[m_first].born >= time) {
        m_first = (m_first + 1) % MAX_POINTS;
        --m_count;
    }
    if (!emitting) return;
    const Vector3 p = GetNode().Position();
    if (m_count > 0 && glm::distance(p, Newest(0).position) < minVertexDistance) return;
    // In a full ring the write index lands on the oldest point: with m_first 5 and m_count 256 it
    // is 261 % 256 = 5. That point has to be given up first.
    if (m_count == MAX_POINTS) {
        m_first = (m_first + 1) % MAX_POINTS;
        --m_count;
    }
    m_points[(m_first + m_count) % MAX_POINTS] = {p, now};
    ++m_count;
}

void TrailRenderer::BuildGeometry(DynamicGeometry& out, const Camera& camera) const {
    if (m_count == 0) return;
    const float now = Time::GameTime();
    const Vector3 head = GetNode().Position();
    // The node itself leads the ribbon unless the newest point is already there.
    const bool withHead = emitting && glm::distance(head, Newest(0).position) > 1e-5f;
    const std::size_t n = m_count + (withHead ? 1 : 0);
    if (n < 2) return;
    // A leading head shifts the stored points by one, so point(3) is then Newest(2).
    auto point = [&](std::size_t i) { return withHead ? (i == 0 ? head : Newest(i - 1).position) : Newest(i).position; };
    auto age = [&](std::size_t i) {
        const float born = withHead ? (i == 0 ? now : Newest(i - 1).born) : Newest(i).born;
        return Clamp01((now - born) / time);
    };
    const Vector3 view = camera.GetNode().Forward();
    const Material* mat = ActiveMaterial();
    const Color tint = mat ? mat->GetColor("_Color") : Color::White();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = point(i);
        // The direction spans both neighbours; at either end the point itself stands in for the
        // missing one.
        Vector3 dir = point(i + 1 < n ? i + 1 : i) - point(i > 0 ? i - 1 : i);
        // Neighbours that coincide give no direction, and normalizing a zero vector would put NaN
        // into the vertices.
        if (glm::dot(dir, dir) < 1e-12f) dir = Vector3(1, 0, 0);
        Vector3 side = glm::cross(glm::normalize(dir), view);
        side = glm::dot(side, side) < 1e-12f ? Vector3(0, 1, 0) : glm::normalize(side);
        const float t = age(i);
        const float half = LerpF(startWidth, endWidth, t) * 0.5f;
        const Color g = colorGradient.Evaluate(t);
        out.AddStripPair(p + side * half, p - side * half, t,
                         {g.r * tint.r, g.g * tint.g, g.b * tint.b, g.a * tint.a}, texture.get());
    }
    out.EndStrip();
}

}  // namespace blob
