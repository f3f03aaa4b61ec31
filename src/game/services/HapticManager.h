#pragma once
// Turns game events into vibrations, at most one per minTimeBetweenHaptic, behind the
// player's switch. One per scene.
//
// Interface used across the game; the owner of this file adds the rest.
#include "engine/core/Singleton.h"
#include "ports/haptics/HapticType.h"

class HapticManager : public blob::SceneSingleton<HapticManager> {
public:
    void Vibrate(blob::HapticType type);
    bool Muted() const { return muted; }
    void SetMuted(bool m) { muted = m; }

protected:
    bool muted = false;
};
