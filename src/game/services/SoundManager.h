#pragma once
// Plays the game's effects (a random variant per type) and the music, behind the player's
// persistent switches. One per application; survives scene loads.
//
// Interface used across the game; the owner of this file adds the rest.
#include "engine/core/Singleton.h"
#include "game/services/SoundClipType.h"

class SoundManager : public blob::SceneSingleton<SoundManager> {
public:
    void PlaySound(SoundClipType type);
    bool IsSoundActive();
    void SetIsSoundActive(bool on);
    bool IsMusicActive();
    void SetIsMusicActive(bool on);
};
