#pragma once
// Screen pixels to inches. The dots per inch come from the command line when given, else
// from the display, else a phone-like 160; a display value that cannot be right (zero,
// negative, not finite, absurdly small or large) counts as not given, so a conversion
// never yields a non-finite position.
#include "engine/core/Math.h"

namespace blob {

class ScreenDpi {
public:
    static constexpr float FALLBACK_DPI = 160.0f;
    static constexpr float MIN_PLAUSIBLE_DPI = 10.0f;
    static constexpr float MAX_PLAUSIBLE_DPI = 10000.0f;

    // 0 (or anything implausible) clears the override.
    void SetOverride(float dpi) { m_override = Plausible(dpi) ? dpi : 0.0f; }
    float Override() const { return m_override; }
    // What the display says; 0 when it does not say.
    void SetReported(float dpi);
    float Reported() const { return m_reported; }

    float Dpi() const;
    // A non-finite pixel reads as the origin; callers drop such events before this.
    Vector2 ToInches(Vector2 pixel) const;
    Vector2 ToPixels(Vector2 inches) const { return inches * Dpi(); }

    static bool Plausible(float dpi);

private:
    float m_override = 0;
    float m_reported = 0;
};

}  // namespace blob
