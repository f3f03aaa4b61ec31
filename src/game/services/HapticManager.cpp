/*
 * Passes vibration requests to the platform's haptics port after testing mute, cooldown and the
 * stored switch. Vibrate and TriggerVibrate share one checkpoint, so either holds back the other;
 * TriggerDefault neither reads nor moves it.
 */
#include "game/services/HapticManager.h"

#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "ports/haptics/Haptics.h"

using namespace blob;

namespace {
// Frame times are sums of 1/60 s; six of them must count as the full 0.1 s.
constexpr double COOLDOWN_SLACK = 1e-5;
}  // namespace

bool HapticManager::IsHapticActive() { return Prefs::GetInt(HAPTIC_ACTIVE_KEY, 1) == 1; }

void HapticManager::SetHapticActive(bool on) {
    Prefs::SetInt(HAPTIC_ACTIVE_KEY, on ? 1 : 0);
    Prefs::Save();
}

bool HapticManager::CoolingDown() const {
    // At the default 0.1 s, a call 0.05 s after the last is refused and one 0.1 s after it passes.
    return Time::GameTimeD() - hapticFeedbackCooldownTimeCheckpoint < double(minTimeBetweenHaptic) - COOLDOWN_SLACK;
}

void HapticManager::Vibrate(HapticType type) {
    // A refused call leaves the checkpoint alone, so requests during the cooldown do not prolong
    // it.
    if (muted || CoolingDown() || !IsHapticActive()) return;
    Haptics::Current().Play(type);
    hapticFeedbackCooldownTimeCheckpoint = Time::GameTimeD();
}

void HapticManager::TriggerDefault() { Haptics::Current().Vibrate(); }

void HapticManager::TriggerVibrate() {
    if (CoolingDown()) return;
    Haptics::Current().Vibrate();
    hapticFeedbackCooldownTimeCheckpoint = Time::GameTimeD();
}
