/*
 * Resolves the density on each call from two stored values, where 0 means not given, so a new
 * override or report affects the very next conversion.
 */
#include "engine/input/ScreenDpi.h"

#include <cmath>

#include "engine/core/Log.h"

namespace blob {

bool ScreenDpi::Plausible(float dpi) {
    return std::isfinite(dpi) && dpi >= MIN_PLAUSIBLE_DPI && dpi <= MAX_PLAUSIBLE_DPI;
}

void ScreenDpi::SetReported(float dpi) {
    // Zero is stored without a warning, while -5 or NaN warns first.
    if (dpi != 0 && !Plausible(dpi))
        Log::Warn("the display reports {} dots per inch; using {} instead (override with --dpi)", dpi, FALLBACK_DPI);
    m_reported = Plausible(dpi) ? dpi : 0.0f;
}

float ScreenDpi::Dpi() const {
    if (m_override > 0) return m_override;
    if (m_reported > 0) return m_reported;
    return FALLBACK_DPI;
}

Vector2 ScreenDpi::ToInches(Vector2 pixel) const {
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return {0, 0};
    return pixel / Dpi();
}

}  // namespace blob
