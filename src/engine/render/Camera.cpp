/*
 * Keeps enabled cameras in RenderRegistry and converts between world, eye and pixel space.
 * ViewMatrix and ProjectionMatrix are computed on each call from the node and the drawable size,
 * and the point conversions build on the same values, so they follow a resize or a moved node at
 * once.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Node.h"
#include "engine/render/RenderRegistry.h"

namespace blob {

void Camera::OnEnable() { RenderRegistry::Add(RenderRegistry::Cameras(), this); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::Cameras(), this); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::Cameras()) {
        if (c->GetNode().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Yaw() const {
    const Vector3 f = GetNode().Forward();
    return std::atan2(f.x, f.z) * RAD2DEG;
}

void Camera::SetYaw(float degrees) {
    // The turn is applied on the left of the rotation, so it is about the world's y axis: from yaw
    // 30 to 90 it adds 60 degrees.
    const float delta = degrees - Yaw();
    GetNode().SetRotation(glm::angleAxis(delta * DEG2RAD, Vector3(0, 1, 0)) * GetNode().Rotation());
}

Vector2 Camera::PixelSize() const {
    if (App::Exists()) return App::Get().GetPlatform().DrawableSize();
    return {1080, 1920};
}

float Camera::Aspect() const {
    const Vector2 s = PixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    const Node& n = GetNode();
    const Matrix4 world = glm::translate(Matrix4(1), n.Position()) * glm::mat4_cast(n.Rotation());
    // The node looks along +z; GL's eye space looks along -z.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (Orthographic()) {
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * DEG2RAD, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 eye = ViewMatrix() * Vector4(world, 1);
    const Vector4 clip = ProjectionMatrix() * eye;
    // Keeps the division finite for a point in the camera's own plane.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector2 size = PixelSize();
    return {(clip.x / w * 0.5f + 0.5f) * size.x, (clip.y / w * 0.5f + 0.5f) * size.y, -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 size = PixelSize();
    const float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0, ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
    Vector4 eye;
    if (Orthographic()) {
        // At size 5 on a 1080x1920 screen, pixel (1080, 960) gives nx 1 and ny 0, so eye x is 5 *
        // 0.5625 = 2.8125.
        eye = {nx * orthographicSize * Aspect(), ny * orthographicSize, -screen.z, 1};
    } else {
        const float t = std::tan(fieldOfView * DEG2RAD * 0.5f);
        eye = {nx * t * Aspect() * screen.z, ny * t * screen.z, -screen.z, 1};
    }
    return Vector3(glm::inverse(ViewMatrix()) * eye);
}

bool Camera::ScreenToPlane(const Vector2& pixel, float planeZ, Vector3& out) const {
    // Two points at distances 1 and 2 fix the ray for both projections. For a camera at z = -10
    // facing the plane z = 0 they lie at z = -9 and -8, so the factor is 9.
    const Vector3 a = ScreenToWorldPoint({pixel, 1}), b = ScreenToWorldPoint({pixel, 2});
    const Vector3 d = b - a;
    if (std::abs(d.z) < 1e-9f) return false;
    out = a + d * ((planeZ - a.z) / d.z);
    return true;
}

}  // namespace blob
