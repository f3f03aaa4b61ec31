#pragma once
// A colour gradient over 0..1: colour keys (rgb) and alpha keys, each sorted by time,
// blended linearly between keys or, in Fixed mode, held at the next key's value. Before
// the first key and after the last the end keys hold. No keys: white, alpha 1.
// Evaluate allocates nothing, so particles, trails and palettes may call it per frame.
#include <vector>

#include "engine/core/Math.h"

namespace blob {

struct GradientColorKey {
    Color color;  // rgb used; alpha comes from the alpha keys
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    // Two keys each: `from` at 0, `to` at 1 (alpha from the colours).
    Gradient(const Color& from, const Color& to);

    // Keys are sorted by time; times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    Mode GetMode() const { return mode; }
    void SetMode(Mode m) { mode = m; }

    Color Evaluate(float t) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    Mode mode = Mode::Blend;
};

}  // namespace blob
