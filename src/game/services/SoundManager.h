#pragma once
// Plays the game's effects (a random variant per type) and the music, behind the player's
// persistent switches. One per application: the first one made keeps its node across
// scene loads, and one made later (the game scene built again) removes its own node.
//
// Until the player first touches a switch, its default is the remote `Sounds` switch;
// the first read with `Sounds` on stores 1, so a later change of the remote switch no
// longer changes what this player hears.
#include <array>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Singleton.h"
#include "game/services/SoundClipType.h"

namespace blob {
class AudioSource;
}

class SoundManager : public blob::EmbeddedSingleton<SoundManager> {
public:
    static constexpr const char* IS_SOUND_ACTIVE_KEY = "IsSoundActive";
    static constexpr const char* IS_MUSIC_ACTIVE_KEY = "IsMusicActive";

    // The variants of one effect.
    struct AudioData {
        SoundClipType ClipType = SoundClipType::Unassigned;
        std::vector<blob::AudioClipPtr> Clips;
    };

    // Again within MIN_RETRIGGER_SECONDS of its last start, one type stays silent: the
    // thirty drops of a merge land within a few frames, and thirty pings at once roared.
    void PlaySound(SoundClipType type);
    static constexpr double MIN_RETRIGGER_SECONDS = 0.06;
    bool IsSoundActive();
    void SetIsSoundActive(bool on);
    bool IsMusicActive();
    void SetIsMusicActive(bool on);

    // The engine's synthesised effect sets, one per game sound, and its music loop.
    static std::vector<AudioData> SynthesisedEffects();
    static blob::AudioClipPtr SynthesisedMusic();

    // Authored before the node is created: the music and the effect sets.
    blob::AudioClipPtr musicData;
    std::vector<AudioData> audioData;

    blob::AudioSource* SoundSource() const { return m_SoundSource; }
    blob::AudioSource* MusicSource() const { return m_MusicSource; }

protected:
    // Takes the node's first two audio sources (effects, music); add them before this.
    void OnCreate() override;
    void Start() override;

private:
    bool m_IsSoundActive = false;
    blob::AudioSource* m_SoundSource = nullptr;
    blob::AudioSource* m_MusicSource = nullptr;
    std::map<SoundClipType, std::vector<blob::AudioClipPtr>> clips;
    // Real time of each type's last start; a map node per type was made on its first play.
    std::array<double, 5> lastStart{-1e9, -1e9, -1e9, -1e9, -1e9};
};
