/*
 * Turns a haptic type into the pulses that a player sends to a device, and sums those pulses up.
 * For looks the type up in a static table by its number, so callers get a shared reference that
 * stays valid until the program ends. The totals below walk only the first count pulses, because
 * the array has room for three and the rest hold zeros.
 */
#include "ports/haptics/HapticPattern.h"

#include <algorithm>

namespace blob {

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Warning: return "Warning";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
        case HapticType::RigidImpact: return "RigidImpact";
        case HapticType::SoftImpact: return "SoftImpact";
        case HapticType::None: return "None";
    }
    // Reached when an integer cast to the enum matches none of its names.
    return "None";
}

// The pause after the last pulse is left out, since nothing follows it: Success gives 20 + 60 + 40
// = 120 ms.
int HapticPattern::TotalMs() const {
    int ms = 0;
    for (int i = 0; i < count; ++i) ms += pulses[std::size_t(i)].ms + (i + 1 < count ? pulses[std::size_t(i)].pauseAfterMs : 0);
    return ms;
}

float HapticPattern::MaxStrength() const {
    float s = 0;
    for (int i = 0; i < count; ++i) s = std::max(s, pulses[std::size_t(i)].strength);
    return s;
}

// Pulses weigh the same whatever their length: Failure gives (0.3 + 0.3 + 0.2) / 3, about 0.27. An
// empty pattern returns early to avoid dividing by zero.
float HapticPattern::MeanSharpness() const {
    if (count == 0) return 0;
    float s = 0;
    for (int i = 0; i < count; ++i) s += pulses[std::size_t(i)].sharpness;
    return s / float(count);
}

const HapticPattern& HapticPattern::For(HapticType type) {
    // Notifications are little rhythms (rising for success, falling for a warning, three
    // knocks for failure); impacts are single pulses from a light tap to a heavy thud.
    static const std::array<HapticPattern, 10> patterns{{
        {{{{10, 0.35f, 0.9f, 0}}}, 1},                                          // Selection
        {{{{20, 0.5f, 0.6f, 60}, {40, 0.9f, 0.6f, 0}}}, 2},                     // Success
        {{{{40, 0.8f, 0.4f, 80}, {20, 0.5f, 0.4f, 0}}}, 2},                     // Warning
        {{{{30, 0.8f, 0.3f, 50}, {30, 0.8f, 0.3f, 50}, {50, 1.0f, 0.2f, 0}}}, 3},  // Failure
        {{{{15, 0.4f, 0.6f, 0}}}, 1},                                           // LightImpact
        {{{{25, 0.65f, 0.5f, 0}}}, 1},                                          // MediumImpact
        {{{{40, 1.0f, 0.35f, 0}}}, 1},                                          // HeavyImpact
        {{{{12, 0.9f, 1.0f, 0}}}, 1},                                           // RigidImpact
        {{{{45, 0.5f, 0.1f, 0}}}, 1},                                           // SoftImpact
        {{}, 0},                                                                // None
    }};
    // The rows must stay in the order of the enum's numbers. A number outside 0 to 9, such as -1
    // or 12, lands on the empty None row.
    const auto i = static_cast<std::int32_t>(type);
    return patterns[std::size_t(i >= 0 && i < 10 ? i : 9)];
}

const HapticPattern& HapticPattern::PlainVibration() {
    static const HapticPattern plain{{{{400, 1.0f, 0.5f, 0}}}, 1};
    return plain;
}

}  // namespace blob
