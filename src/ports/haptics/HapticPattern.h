#pragma once
// What each pattern feels like, as pulses a vibrator can play: how long, how strong and
// how sharp (0 a soft rumble, 1 a crisp tick). Shared by every implementation so the game
// feels the same on a phone and on a controller.
#include <array>

#include "ports/haptics/HapticType.h"

namespace blob {

struct HapticPulse {
    int ms = 0;
    float strength = 0;   // 0..1
    float sharpness = 0;  // 0..1
    int pauseAfterMs = 0;
};

struct HapticPattern {
    std::array<HapticPulse, 3> pulses{};
    int count = 0;

    int TotalMs() const;
    float MaxStrength() const;
    float MeanSharpness() const;

    static const HapticPattern& For(HapticType type);  // None (or a bad value): no pulses
    static const HapticPattern& PlainVibration();
};

}  // namespace blob
