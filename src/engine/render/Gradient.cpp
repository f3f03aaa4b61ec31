/*
 * Evaluates a colour gradient whose colour and alpha keys form two independent tracks. SetKeys
 * clamps and sorts both, and Evaluate samples each with the same search, which relies on that
 * order.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace blob {
namespace {

// The value at t of keys sorted by time; `value` reads a key, `mix` blends two values.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get value, Mix mix) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        // Fixed mode takes the key at or after t: with keys at 0, 0.5 and 1, t = 0.3 gives the one
        // at 0.5.
        if (mode == Gradient::Mode::Fixed) return value(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return mix(value(keys[i - 1]), value(keys[i]), f);
    }
    return value(keys.back());
}

}  // namespace

Gradient::Gradient(const Color& from, const Color& to) {
    SetKeys({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    for (auto& k : colors) k.time = Clamp01(k.time);
    for (auto& k : alphas) k.time = Clamp01(k.time);
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys sharing a time keep the caller's order and form a hard step: the first
    // applies up to that time, the last starts the blend after it.
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    const Color rgb = Sample(
        colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Lerp(a, b, f); });
    const float a = Sample(
        alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float x, float y, float f) { return LerpF(x, y, f); });
    // Alpha comes from the alpha track alone; the colour keys' own alpha is dropped.
    return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace blob
