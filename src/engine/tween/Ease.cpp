/*
 * Maps progress from 0 to 1 onto an easing curve. EaseValue clamps the progress and passes it to
 * the function for the curve's family, which picks the variant. In each family function the
 * default branch is the InOut form, so an Ease value sent to the wrong family would silently get
 * that shape.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace blob {
namespace {

constexpr float BACK = 1.70158f;           // about 10 % overshoot, the usual amount
// About 2.595. Each half of InOut is drawn at half height, so the larger factor is needed to keep
// the overshoot near 10 %.
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Multiplies 10t, so the sine repeats each time 10t grows by 3, which is every 0.3 of progress.
// The in-out one multiplies 20t and repeats every 0.225.
constexpr float ELASTIC_PERIOD = 2.0f * PI / 3.0f;
constexpr float ELASTIC_PERIOD_IN_OUT = 2.0f * PI / 4.5f;

float Pow2(float x) { return std::exp2(x); }

float OutBounce(float t) {
    // Four parabolic hops, each lower than the last.
    constexpr float n = 7.5625f, d = 2.75f;
    // n is d squared, so the first hop reaches exactly 1 at t = 1/d. The later branches shift t to
    // put the hop's lowest point at zero, and their offsets make the hops meet at 1: at t = 2/d
    // the second gives 0.25 + 0.75.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Sine(Ease e, float t) {
    switch (e) {
        case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
        case Ease::OutSine: return std::sin(t * PI * 0.5f);
        default: return 0.5f * (1.0f - std::cos(PI * t));
    }
}

float Quad(Ease e, float t) {
    switch (e) {
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half is the first one turned around the middle, and both give 0.5 there. At t
        // = 0.75 the result is 1 - 2 * 0.0625 = 0.875.
        default: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
}

float Cubic(Ease e, float t) {
    const float u = 1.0f - t;
    switch (e) {
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        default: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
}

float Expo(Ease e, float t) {
    // Exact ends: 2^(-10) would otherwise leave a visible 0.1 % step.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (e) {
        case Ease::InExpo: return Pow2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - Pow2(-10.0f * t);
        default: return t < 0.5f ? 0.5f * Pow2(20.0f * t - 10.0f) : 1.0f - 0.5f * Pow2(10.0f - 20.0f * t);
    }
}

float Back(Ease e, float t) {
    const float u = t - 1.0f;
    switch (e) {
        // Goes below zero before rising, to about -0.088 at t = 0.5, so users of the value must
        // accept results outside 0 to 1. OutBack is the mirror image and passes 1 instead.
        case Ease::InBack: return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        default: {
            const float c = BACK_IN_OUT;
            // Both halves give 0.5 at the middle, whatever c is.
            if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) * 0.5f;
            const float v = 2 * t - 2;
            return (v * v * ((c + 1) * v + c) + 2) * 0.5f;
        }
    }
}

// The ends are fixed because the decaying wave has not quite died out there: OutElastic would
// finish about 0.0005 away from 1.
float Elastic(Ease e, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (e) {
        case Ease::InElastic: return -Pow2(10 * t - 10) * std::sin((10 * t - 10.75f) * ELASTIC_PERIOD);
        // The extra 0.75 is a quarter of the period of 3. It puts the sine at -1 when OutElastic
        // starts, so that curve begins at 0 without a jump.
        case Ease::OutElastic: return Pow2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC_PERIOD) + 1;
        default: {
            // 1.125 is likewise a quarter of 4.5: at t = 0.5 the sine is -1 and both halves give
            // 0.5.
            const float s = std::sin((20 * t - 11.125f) * ELASTIC_PERIOD_IN_OUT);
            return t < 0.5f ? -0.5f * Pow2(20 * t - 10) * s : 0.5f * Pow2(-20 * t + 10) * s + 1;
        }
    }
}

// InBounce is OutBounce reversed in time and value. InOut plays the reversed form over the first
// half and the plain one over the second, each at half height.
float Bounce(Ease e, float t) {
    switch (e) {
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        default: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2 * t)) : 0.5f * (1.0f + OutBounce(2 * t - 1));
    }
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: case Ease::OutSine: case Ease::InOutSine: return Sine(ease, t);
        case Ease::InQuad: case Ease::OutQuad: case Ease::InOutQuad: return Quad(ease, t);
        case Ease::InCubic: case Ease::OutCubic: case Ease::InOutCubic: return Cubic(ease, t);
        case Ease::InExpo: case Ease::OutExpo: case Ease::InOutExpo: return Expo(ease, t);
        case Ease::InBack: case Ease::OutBack: case Ease::InOutBack: return Back(ease, t);
        case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: return Elastic(ease, t);
        case Ease::InBounce: case Ease::OutBounce: case Ease::InOutBounce: return Bounce(ease, t);
    }
    // Reached only for a value that is not listed above, which then behaves as Linear.
    return t;
}

}  // namespace blob
