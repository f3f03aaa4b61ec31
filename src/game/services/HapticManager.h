#pragma once
// Turns game events into vibrations, at most one per minTimeBetweenHaptic of game time,
// behind the player's switch ("HapticActive", absent reads as on). One per scene.
#include <limits>

#include "engine/core/Singleton.h"
#include "ports/haptics/HapticType.h"

class HapticManager : public blob::SceneSingleton<HapticManager> {
public:
    static constexpr const char* HAPTIC_ACTIVE_KEY = "HapticActive";

    // Nothing while muted, within the cooldown or with the player's switch off.
    void Vibrate(blob::HapticType type);
    bool Muted() const { return muted; }
    void SetMuted(bool m) { muted = m; }

    void TriggerSelection() { Vibrate(blob::HapticType::Selection); }
    void TriggerSuccess() { Vibrate(blob::HapticType::Success); }
    void TriggerWarning() { Vibrate(blob::HapticType::Warning); }
    void TriggerFailure() { Vibrate(blob::HapticType::Failure); }
    void TriggerLightImpact() { Vibrate(blob::HapticType::LightImpact); }
    void TriggerMediumImpact() { Vibrate(blob::HapticType::MediumImpact); }
    void TriggerHeavyImpact() { Vibrate(blob::HapticType::HeavyImpact); }
    // The device's plain vibration, unconditionally.
    void TriggerDefault();
    // The plain vibration behind the cooldown only: neither Muted nor the switch count.
    void TriggerVibrate();

    void Mute() { muted = true; }
    void UnMute() { muted = false; }
    void ToggleMute() { muted = !muted; }
    void Cancel() {}

    // The player's switch.
    static bool IsHapticActive();
    static void SetHapticActive(bool on);

    float minTimeBetweenHaptic = 0.1f;
    // Game time of the last vibration; the lowest value lets the first one through.
    double hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<double>::lowest();

protected:
    bool muted = false;

private:
    bool CoolingDown() const;
};
