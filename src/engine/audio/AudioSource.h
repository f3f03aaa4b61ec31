#pragma once
// Plays clips from a node: one main clip (Play/Stop, optionally looping) and any number of
// one-shots over it. Volume, mute and volume fades act on everything the source plays.
// Every change is smoothed by the mixer, so switching music off or muting never clicks.
// Disabling the source stops its sounds; each play is written to the play log.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace blob {

class AudioSource : public Component {
public:
    const AudioClipPtr& Clip() const { return clip; }
    void SetClip(AudioClipPtr c) { clip = std::move(c); }
    float Volume() const { return volume; }
    void SetVolume(float v);  // clamped to 0..1
    bool Mute() const { return mute; }
    void SetMute(bool m);
    bool Loop() const { return loop; }
    void SetLoop(bool l) { loop = l; }

    // Restarts the main clip from its beginning.
    void Play(float fadeInSeconds = 0);
    // IsPlaying reads false at once; the sound itself fades over `fadeOutSeconds`.
    void Stop(float fadeOutSeconds = 0);
    bool IsPlaying() const;
    float PlaybackTime() const;  // seconds into the main clip

    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Volume() reads `target` at once; the sound gets there over `seconds`.
    void FadeVolume(float target, float seconds);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Bus();  // the mixer bus of the current audio system, made on first use
    void Record(const AudioClip& played, float gain, bool oneShot) const;

    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    AudioMixer::VoiceId m_voice = 0;
    int m_bus = AudioMixer::DEFAULT_BUS;
    std::uint64_t m_systemSerial = 0;  // 0: no bus yet
};

}  // namespace blob
