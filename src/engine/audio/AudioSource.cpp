/*
 * Turns a node's play, stop and volume requests into calls on the current audio system's mixer,
 * and logs each play that has a clip. The bus and voice belong to one system, identified by its
 * serial. Calls that start sound or change its level go through Bus(), which acquires a new bus
 * when the system has changed; the others compare serials first and do nothing on a mismatch.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace blob {

int AudioSource::Bus() {
    AudioSystem& system = AudioSystem::Current();
    // Bus and voice numbers mean nothing in another mixer, so a changed serial drops the voice and
    // takes a bus that starts at this source's volume and mute.
    if (m_systemSerial != system.Serial()) {
        m_bus = system.Mixer().AcquireBus(volume, mute);
        m_systemSerial = system.Serial();
        m_voice = 0;
    }
    return m_bus;
}

void AudioSource::SetVolume(float v) {
    // NaN and infinities become 0, as clamp would let NaN through to the mixer.
    volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    AudioSystem::Current().Mixer().SetBusGain(Bus(), volume);
}

void AudioSource::SetMute(bool m) {
    mute = m;
    AudioSystem::Current().Mixer().SetBusMuted(Bus(), mute);
}

void AudioSource::FadeVolume(float target, float seconds) {
    volume = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f;
    AudioSystem::Current().Mixer().SetBusGain(Bus(), volume, seconds);
}

void AudioSource::Play(float fadeInSeconds) {
    if (!clip) {
        Log::Debug("AudioSource '{}': Play without a clip", GetNode().Name());
        return;
    }
    // Bus() runs before m_voice is used, because it zeroes a voice left from an earlier system.
    const int bus = Bus();
    AudioMixer& mixer = AudioSystem::Current().Mixer();
    mixer.Stop(m_voice);
    AudioMixer::PlayParams p;
    p.clip = clip;
    p.bus = bus;
    p.loop = loop;
    p.fadeIn = fadeInSeconds;
    m_voice = mixer.Play(p);
    Record(*clip, volume, false);
}

void AudioSource::Stop(float fadeOutSeconds) {
    if (m_systemSerial != AudioSystem::Current().Serial()) return;  // nothing of ours plays
    AudioSystem::Current().Mixer().Stop(m_voice, fadeOutSeconds);
    m_voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (m_systemSerial != AudioSystem::Current().Serial()) return false;
    return AudioSystem::Current().Mixer().IsPlaying(m_voice);
}

float AudioSource::PlaybackTime() const {
    if (m_systemSerial != AudioSystem::Current().Serial()) return 0;
    return AudioSystem::Current().Mixer().PlaybackTime(m_voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioMixer::PlayParams p;
    p.clip = oneShot;
    p.bus = Bus();
    // No upper limit here: a scale above 1 amplifies the one-shot.
    p.gain = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    AudioSystem::Current().Mixer().Play(p);
    // The bus already applies the volume, so the mixer gets the scale alone and the log gets the
    // product: volume 0.5 and scale 0.5 log 0.25.
    Record(*oneShot, volume * p.gain, true);
}

void AudioSource::Record(const AudioClip& played, float gain, bool oneShot) const {
    // Reused: the log copies into its own storage, so a play builds no strings once the
    // names have been seen.
    static thread_local AudioPlayRecord r;
    r.clip.assign(played.Name());
    r.source.assign(GetNode().Name());
    r.gain = gain;
    r.loop = !oneShot && loop;
    r.oneShot = oneShot;
    r.audible = !mute && gain > 0;
    r.frame = Time::FrameCount();
    AudioSystem::Current().PlayLog().Add(r);
}

void AudioSource::OnDisable() {
    if (m_systemSerial != AudioSystem::Current().Serial()) return;
    AudioMixer& mixer = AudioSystem::Current().Mixer();
    // The shared bus (all buses taken) also carries other sources' sounds.
    if (m_bus == AudioMixer::DEFAULT_BUS) mixer.Stop(m_voice);
    else mixer.StopBus(m_bus);
    m_voice = 0;
}

void AudioSource::OnDestroy() {
    if (m_systemSerial != AudioSystem::Current().Serial()) return;
    AudioSystem::Current().Mixer().ReleaseBus(m_bus);
    // Serials start at 1, so 0 makes a later use acquire a bus again.
    m_systemSerial = 0;
}

}  // namespace blob
