/*
 * Supplies glm type aliases, a colour type and small angle and interpolation helpers, all
 * stateless and defined in place.
 */
#pragma once
// Vector, quaternion and colour types shared by every layer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace blob {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA with components in 0..1.
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA written as in design tools.
    static constexpr Color FromHex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    bool operator==(const Color&) const = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    // t is not clamped: going from 0.2 to 0.5 with t = 2 gives 0.8.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
inline Quaternion EulerDegrees(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * DEG2RAD, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * DEG2RAD, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * DEG2RAD, Vector3(0, 0, 1));
    // ToEulerDegrees in Node.cpp takes exactly this product apart again, so the two must change
    // together.
    return qy * qx * qz;
}
inline Quaternion EulerDegrees(const Vector3& e) { return EulerDegrees(e.x, e.y, e.z); }

inline float MoveTowards(float current, float target, float maxDelta) {
    // Lands on the target once it is within reach, which prevents overshoot: from 0 to 5 by 2 the
    // steps give 2, 4, 5.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float LerpF(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The ends may run downwards: a = 20, b = 10, v =
// 15 gives -5 / -10 = 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

}  // namespace blob
