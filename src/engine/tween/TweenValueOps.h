/*
 * Gives each animated type the same set of static operations, so code written once against
 * TweenValueOps<T> can serve them all. Add and Sub are a pair: Add(b, Sub(a, b)) gives back a, up
 * to rounding, and this holds for quaternions too, where the order of the factors matters.
 */
#pragma once
// How the tween library blends, offsets and rounds each kind of value it animates.
#include <cmath>

#include "engine/core/Math.h"

namespace blob {

// Left undefined, so a type without a specialisation fails to compile.
template <class T>
struct TweenValueOps;  // float, int, Vector2/3/4, Color, Quaternion

template <>
struct TweenValueOps<float> {
    static constexpr bool INCREMENTAL = true;
    // t is not clamped: Lerp(10, 20, 1.1) gives 21, so an ease that overshoots carries the value
    // past its end.
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, float k) { return a * k; }
    static float Snap(float v) { return std::round(v); }
};

template <>
struct TweenValueOps<int> {
    static constexpr bool INCREMENTAL = true;
    // Counting displays want the nearest whole number, not truncation toward the start.
    static int Lerp(int a, int b, float t) {
        // Worked in double, so b - a cannot overflow int and large counts stay exact. From 0 to 10
        // at t = 0.25, 2.5 rounds to 3.
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float k) { return static_cast<int>(std::lround(a * static_cast<double>(k))); }
    static int Snap(int v) { return v; }
};

template <class V>
struct TweenVectorOps {
    static constexpr bool INCREMENTAL = true;
    static V Lerp(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static V Add(const V& a, const V& b) { return a + b; }
    static V Sub(const V& a, const V& b) { return a - b; }
    static V Scale(const V& a, float k) { return a * k; }
    static V Snap(const V& v) { return glm::round(v); }
};
template <> struct TweenValueOps<Vector2> : TweenVectorOps<Vector2> {};
template <> struct TweenValueOps<Vector3> : TweenVectorOps<Vector3> {};
template <> struct TweenValueOps<Vector4> : TweenVectorOps<Vector4> {};

template <>
struct TweenValueOps<Color> {
    static constexpr bool INCREMENTAL = true;
    // Qualified, because a plain Lerp would find this member and call itself.
    static Color Lerp(const Color& a, const Color& b, float t) { return blob::Lerp(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
    // Rounding would turn a channel of 0.4 into 0, so colours pass unchanged.
    static Color Snap(const Color& c) { return c; }
};

template <>
struct TweenValueOps<Quaternion> {
    static constexpr bool INCREMENTAL = false;  // incremental loops restart for rotations
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
    // A relative rotation is applied after the start one, in its local frame.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // The rotation leading from b to a, in b's frame: with a at 90 and b at 30 degrees about the
    // same axis, it is 60.
    static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return glm::inverse(b) * a; }
    static Quaternion Scale(const Quaternion& a, float) { return a; }
    static Quaternion Snap(const Quaternion& q) { return q; }
};

}  // namespace blob
