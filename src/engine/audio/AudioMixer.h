#pragma once
// Our own software mixer: mono clips summed into an interleaved stereo float stream.
//
// Voices play clips (once or looping) on buses; a bus is what an AudioSource owns, so
// its volume, mute and fades act on everything it plays. Every gain change is a ramp
// (at least SMOOTHING_SECONDS) so that nothing clicks, and the sum passes a soft limiter
// so that many one-shots at once never clip hard.
//
// Thread-safe: the game thread calls Play/Stop/Set*, the audio device's thread calls Mix.
// Mix allocates nothing and keeps clips alive until the game thread reuses their voice.
#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/GainRamp.h"

namespace blob {

class AudioMixer {
public:
    static constexpr int MAX_VOICES = 32;
    static constexpr int MAX_BUSES = 64;
    // One clip started again and again (a ping per landing drop) keeps at most this many
    // voices; the oldest fades out, so a burst stays a sound and does not become a roar.
    static constexpr int MAX_VOICES_PER_CLIP = 4;
    static constexpr int DEFAULT_BUS = 0;  // shared, never released
    static constexpr float SMOOTHING_SECONDS = 0.005f;
    static constexpr float LIMITER_KNEE = 0.8f;
    static constexpr float LIMITER_CEILING = 0.98f;  // the loudest the output gets

    using VoiceId = std::uint32_t;  // 0: none

    struct PlayParams {
        AudioClipPtr clip;
        int bus = DEFAULT_BUS;
        float gain = 1;
        bool loop = false;
        float fadeIn = 0;  // seconds
        float pitch = 1;   // playback rate
    };

    explicit AudioMixer(int sampleRate = 48000);

    int SampleRate() const { return m_sampleRate; }

    // --- buses; when all are taken, the default bus is shared (logged once)
    int AcquireBus(float gain = 1, bool muted = false);  // starts at these, no ramp
    void ReleaseBus(int bus);  // stops its voices
    void SetBusGain(int bus, float gain, float seconds = 0);
    void SetBusMuted(int bus, bool muted);
    void StopBus(int bus, float fadeOut = 0);

    // --- voices; with every voice busy the oldest one-shot gives way
    VoiceId Play(const PlayParams& params);
    void Stop(VoiceId id, float fadeOut = 0);  // IsPlaying is false at once
    void SetVoiceGain(VoiceId id, float gain, float seconds = 0);
    bool IsPlaying(VoiceId id) const;
    float PlaybackTime(VoiceId id) const;  // seconds into the clip; 0 when not playing
    int PlayingVoices() const;

    void SetMasterGain(float gain, float seconds = 0);
    void SetMasterMuted(bool muted);

    // Writes `frames` stereo frames (2 floats each).
    void Mix(float* stereo, int frames);
    float LastPeak() const;              // largest output sample of the last Mix
    std::uint64_t MixedFrames() const;

    static float SoftLimit(float x);

private:
    struct Voice {
        AudioClipPtr clip;
        double pos = 0, step = 1;
        GainRamp gain;
        int bus = DEFAULT_BUS;
        bool active = false, loop = false, stopping = false;
        std::uint32_t generation = 0;
        std::uint64_t serial = 0;
    };
    struct Bus {
        GainRamp gain, mute;
        bool used = false;
    };
    static constexpr int BLOCK = 256;

    int Frames(float seconds) const;
    int Smooth(float seconds) const { return Frames(std::max(seconds, SMOOTHING_SECONDS)); }
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int ChooseSlot() const;
    bool ValidBus(int bus) const { return bus >= 0 && bus < MAX_BUSES && m_buses[std::size_t(bus)].used; }
    void StopVoice(Voice& v, float fadeOut);
    void LimitVoicesOf(const AudioClip* clip);  // caller holds the lock
    void MixBlock(float* stereo, int frames);
    void MixVoice(Voice& v, int frames);

    int m_sampleRate;
    mutable std::mutex m_mutex;
    std::array<Voice, MAX_VOICES> m_voices{};
    std::array<Bus, MAX_BUSES> m_buses{};
    std::array<float, BLOCK> m_block{};
    GainRamp m_master, m_masterMute;
    std::uint64_t m_serial = 0, m_mixedFrames = 0;
    float m_lastPeak = 0;
    bool m_busesFullLogged = false;
};

}  // namespace blob
