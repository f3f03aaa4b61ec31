#pragma once
// Two audio channels (music, effects) with persistent mute flags ("MusicMuted",
// "SFXMuted"), rate-limited one-shots, cross-fades and endless playlists. One per scene;
// on creation it applies the stored flags to its sources (and writes them back).
//
// One-shots are held back when any one-shot played less than
// allAudioMinTimeBetweenPlayback seconds ago, or the same clip less than
// oneAudioMinTimeBetweenPlayback seconds ago (real time both).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Singleton.h"
#include "framework/AudioPack.h"

namespace blob {
class AudioSource;
}

namespace Hypercasual::Core {

class AudioManager : public blob::SceneSingleton<AudioManager> {
public:
    enum class AudioType : std::int32_t { Music = 0, SFX = 1 };
    static constexpr const char* MUSIC_MUTED_KEY = "MusicMuted";
    static constexpr const char* SFX_MUTED_KEY = "SFXMuted";

    // Authored before the node is created.
    blob::AudioSource* musicAudioSource = nullptr;
    blob::AudioSource* sfxAudioSource = nullptr;
    float allAudioMinTimeBetweenPlayback = 0.05f;
    float oneAudioMinTimeBetweenPlayback = 0.1f;

    blob::AudioSource* MusicAudioSource() const { return musicAudioSource; }
    blob::AudioSource* SFXAudioSource() const { return sfxAudioSource; }
    bool MusicMuted() const { return musicMuted; }
    bool SFXMuted() const { return sfxMuted; }

    void Mute(AudioType type) { SetMuted(type, true); }
    void UnMute(AudioType type) { SetMuted(type, false); }
    void ToggleMute(AudioType type);
    void MuteMusic() { Mute(AudioType::Music); }
    void UnMuteMusic() { UnMute(AudioType::Music); }
    void MuteSFX() { Mute(AudioType::SFX); }
    void UnMuteSFX() { UnMute(AudioType::SFX); }

    // Whether it played (false: held back by the gaps, or no source for the type).
    bool PlayOneShot(const blob::AudioClipPtr& clip, AudioType type, float volumeScale);
    bool PlayOneShot(const blob::AudioClipPtr& clip, AudioType type);
    bool PlayOneShotMusic(const blob::AudioClipPtr& clip) { return PlayOneShot(clip, AudioType::Music); }
    bool PlayOneShotSFX(const blob::AudioClipPtr& clip) { return PlayOneShot(clip, AudioType::SFX); }

    // Fades the source out over half of fadeTime, waits delayTime, switches to `clip`
    // and fades it in to volumeScale over the other half (real time). A source that is
    // not playing starts the new clip at once and only fades in. A new cross-fade stops
    // the running one.
    void PlayFading(blob::AudioSource* source, float fadeTime, blob::AudioClipPtr clip, float delayTime,
                    float volumeScale);
    void PlayFading(blob::AudioSource* source, float fadeTime, blob::AudioClipPtr clip);
    void PlayFading(AudioType type, float fadeTime, blob::AudioClipPtr clip);

    // Plays the pack's clips one after another with a second between them, forever. The
    // pack must outlive the playlist (it runs until this component is disabled).
    void PlayAudioPack(AudioPack& pack, AudioType type);

    bool IsFading() const { return playFadingProcess.IsRunning(); }

protected:
    void OnCreate() override;

private:
    struct RecentClip {
        const blob::AudioClip* clip;
        double until;  // real time
    };

    blob::AudioSource* Source(AudioType type) const;
    void SetMuted(AudioType type, bool muted);
    bool RecentlyPlayed(const blob::AudioClip* clip, double now);
    blob::Routine Fade(blob::AudioSource* source, float fadeTime, blob::AudioClipPtr clip, float delayTime,
                       float volumeScale);
    blob::Routine Playlist(AudioPack& pack, AudioType type);

    bool musicMuted = false;
    bool sfxMuted = false;
    std::vector<RecentClip> recentlyPlayedAudioClips;
    double lastPlaybackTime = 0;
    bool anyPlayed = false;
    blob::RoutineHandle playFadingProcess;
};

}  // namespace Hypercasual::Core
