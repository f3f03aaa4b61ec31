#include "engine/audio/MusicSynth.h"

#include <array>
#include <cmath>

#include "engine/audio/NoiseSource.h"
#include "engine/audio/SvFilter.h"
#include "engine/audio/Synth.h"

namespace blob {

namespace {

constexpr int kMusicRate = MusicSynth::SAMPLE_RATE;
using synth::AttackDecay;
using synth::Partial;

// The loop as a circle: writing past the end continues at the start.
class LoopBuffer {
public:
    LoopBuffer() : m_samples(MusicSynth::LOOP_SAMPLES, 0.0f) {}
    // Renders `length` samples of `next()` from `at` on, wrapping around the end.
    template <class Fn>
    void Write(std::size_t at, std::size_t length, Fn&& next) {
        const std::size_t n = m_samples.size();
        std::size_t k = at % n;
        for (std::size_t i = 0; i < length; ++i) {
            m_samples[k] += next(i);
            if (++k == n) k = 0;
        }
    }
    // Adds delayed, quieter copies of `dry` (an echo), also wrapping around.
    void AddEcho(const LoopBuffer& dry, std::size_t delay, float level) {
        const std::size_t n = m_samples.size();
        for (std::size_t i = 0; i < n; ++i) m_samples[(i + delay) % n] += level * dry.m_samples[i];
    }
    void Mix(const LoopBuffer& other) {
        for (std::size_t i = 0; i < m_samples.size(); ++i) m_samples[i] += other.m_samples[i];
    }
    std::vector<float> Take() { return std::move(m_samples); }

private:
    std::vector<float> m_samples;
};

std::size_t BeatSample(float beat) { return std::size_t(std::lround(double(beat) * MusicSynth::SAMPLES_PER_BEAT)); }
float Seconds(float beats) { return beats * 60.0f / MusicSynth::BEATS_PER_MINUTE; }

struct Note {
    float beat, length, midi;
};

// The tune over C | Am | F | G | C | Am | F | G, in beats from the start of the loop.
constexpr std::array<Note, 39> TUNE{{
    {0, 1, 76},      {1, .5f, 79},    {1.5f, .5f, 81}, {2, 1.5f, 79},   {3.5f, .5f, 76},   // C
    {4, 1, 81},      {5, .5f, 79},    {5.5f, .5f, 76}, {6, 1.5f, 76},   {7.5f, .5f, 74},   // Am
    {8, 1, 72},      {9, .5f, 74},    {9.5f, .5f, 76}, {10, 1.5f, 81},  {11.5f, .5f, 79},  // F
    {12, 1.5f, 79},  {13.5f, .5f, 76}, {14, 2, 74},                                        // G
    {16, .5f, 76},   {16.5f, .5f, 79}, {17, 1, 84},    {18, .5f, 81},   {18.5f, .5f, 79},
    {19, 1, 76},                                                                           // C
    {20, 1.5f, 81},  {21.5f, .5f, 79}, {22, 1, 76},    {23, .5f, 72},   {23.5f, .5f, 74},  // Am
    {24, 1, 76},     {25, .5f, 74},   {25.5f, .5f, 72}, {26, 1, 69},    {27, 1, 72},       // F
    {28, 1.5f, 74},  {29.5f, .5f, 76}, {30, 1, 79},    {31, .5f, 76},   {31.5f, .5f, 74},  // G, back to E
}};

struct Chord {
    float root;                 // bass note
    std::array<float, 3> pad;   // voiced close together so the pad barely moves
};
constexpr std::array<Chord, 4> CHORDS{{
    {48, {60, 64, 67}},  // C
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
}};


// A struck tone (tune): partials decaying at their own rates.
void Strike(LoopBuffer& out, std::size_t at, float hz, float level) {
    static constexpr std::array<Partial, 3> marimba{{{1, 1, 0.4f}, {4, 0.2f, 0.06f}, {10, 0.05f, 0.02f}}};
    for (const Partial& p : marimba) {
        synth::Phasor osc(double(hz) * p.ratio, kMusicRate);
        synth::DecayEnvelope env(0.004f, p.tau, kMusicRate);
        const float gain = level * p.level;
        out.Write(at, std::size_t(p.tau * 7 * kMusicRate), [&](std::size_t) { return gain * env.Next() * osc.Next(); });
    }
}

// A held tone (pad, bass): a rise, a hold of `hold` seconds and a raised-cosine release.
float HeldEnvelope(float t, float attack, float hold, float release) {
    if (t < attack) return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
    if (t < hold) return 1.0f;
    if (t < hold + release) return 0.5f + 0.5f * std::cos(3.14159265f * (t - hold) / release);
    return 0.0f;
}

void PadNote(LoopBuffer& out, std::size_t at, float hz, float seconds, float level) {
    // Two voices a few cents apart beat slowly, which is what makes a pad warm.
    synth::Phasor a(hz * 1.003, kMusicRate), b(hz / 1.003, kMusicRate, 1.3), octave(hz * 2.0, kMusicRate, 0.4);
    const float release = 0.5f;
    float env = 0;
    out.Write(at, std::size_t((seconds + release) * kMusicRate), [&](std::size_t i) {
        // The envelope only needs updating every few samples: it moves over tenths of a second.
        if (i % 16 == 0) env = HeldEnvelope(float(i) / kMusicRate, 0.3f, seconds, release);
        return level * env * (0.5f * a.Next() + 0.5f * b.Next() + 0.15f * octave.Next());
    });
}

void BassNote(LoopBuffer& out, std::size_t at, float hz, float seconds, float level) {
    // Harmonics carry the bass on small speakers that cannot play its fundamental.
    synth::Phasor f1(hz, kMusicRate), f2(hz * 2.0, kMusicRate), f3(hz * 3.0, kMusicRate);
    const float release = 0.06f;
    synth::DecayEnvelope pluck(0.0f, 0.25f, kMusicRate);
    out.Write(at, std::size_t((seconds + release) * kMusicRate), [&](std::size_t i) {
        const float env = HeldEnvelope(float(i) / kMusicRate, 0.005f, seconds, release) * (0.55f + 0.45f * pluck.Next());
        return level * env * (f1.Next() + 0.35f * f2.Next() + 0.12f * f3.Next());
    });
}

// Drum hits are rendered once and stamped wherever they fall.
using Hit = std::vector<float>;

Hit KickHit() {
    Hit h(std::size_t(0.6f * kMusicRate));
    double phase = 0;
    synth::DecayEnvelope env(0.002f, 0.11f, kMusicRate);
    for (std::size_t i = 0; i < h.size(); ++i) {
        phase += synth::TAU * (48.0 + 100.0 * std::exp(-double(i) / (0.025 * kMusicRate))) / kMusicRate;
        h[i] = env.Next() * float(std::sin(phase));
    }
    return h;
}

Hit NoiseHit(std::uint32_t seed, bool high, float tau) {
    Hit h(std::size_t(tau * 8 * kMusicRate));
    NoiseSource noise(seed);
    SvFilter filter(high ? 7000.0f : 1800.0f, high ? 0.7f : 0.9f, kMusicRate);
    synth::DecayEnvelope env(high ? 0.004f : 0.002f, tau, kMusicRate);
    for (float& v : h) {
        const SvFilter::Out f = filter.Process(noise.Next());
        v = env.Next() * (high ? f.high : f.band);
    }
    return h;
}

Hit ClapHit(std::uint32_t seed) {
    Hit h = NoiseHit(seed, false, 0.07f);
    synth::Phasor body(190, kMusicRate);
    synth::DecayEnvelope env(0.002f, 0.05f, kMusicRate);
    for (float& v : h) v += 0.4f * env.Next() * body.Next();
    return h;
}

void Stamp(LoopBuffer& out, std::size_t at, const Hit& hit, float level) {
    out.Write(at, hit.size(), [&](std::size_t i) { return level * hit[i]; });
}

void RenderTune(LoopBuffer& out) {
    LoopBuffer dry;
    for (const Note& n : TUNE) Strike(dry, BeatSample(n.beat), synth::MidiToHz(n.midi), 0.30f);
    // A dotted-eighth echo gives the tune room.
    const std::size_t echo = BeatSample(0.75f);
    out.Mix(dry);
    out.AddEcho(dry, echo, 0.27f);
    out.AddEcho(dry, 2 * echo, 0.08f);
}

void RenderHarmony(LoopBuffer& out) {
    struct BassStep {
        float beat, length, interval;
    };
    static constexpr std::array<BassStep, 5> pattern{{{0, 1.25f, 0}, {1.5f, 0.4f, 0}, {2, 0.9f, 7}, {3, 0.4f, 12}, {3.5f, 0.4f, 7}}};
    for (int bar = 0; bar < MusicSynth::BARS; ++bar) {
        const Chord& chord = CHORDS[std::size_t(bar % 4)];
        const float start = float(bar * MusicSynth::BEATS_PER_BAR);
        for (float note : chord.pad) PadNote(out, BeatSample(start), synth::MidiToHz(note), Seconds(4), 0.05f);
        for (const BassStep& s : pattern)
            BassNote(out, BeatSample(start + s.beat), synth::MidiToHz(chord.root + s.interval), Seconds(s.length), 0.16f);
    }
}

void RenderDrums(LoopBuffer& out) {
    const Hit kick = KickHit();
    const std::array<Hit, 2> claps{ClapHit(1001), ClapHit(1002)};
    const std::array<Hit, 3> shakers{NoiseHit(2001, true, 0.025f), NoiseHit(2002, true, 0.03f), NoiseHit(2003, true, 0.03f)};
    const int beats = MusicSynth::BARS * MusicSynth::BEATS_PER_BAR;
    for (int beat = 0; beat < beats; ++beat) {
        const std::size_t at = BeatSample(float(beat));
        if (beat % 2 == 0) Stamp(out, at, kick, 0.26f);
        else Stamp(out, at, claps[std::size_t(beat / 2 % 2)], 0.28f);
        // Quiet on the beat, louder on the offbeat: the shaker is what makes it move.
        Stamp(out, at, shakers[0], 0.10f);
        Stamp(out, BeatSample(float(beat) + 0.5f), shakers[std::size_t(1 + beat % 2)], 0.17f);
    }
}

}  // namespace

AudioClipPtr MusicSynth::MusicLoop() {
    LoopBuffer loop;
    RenderHarmony(loop);
    RenderTune(loop);
    RenderDrums(loop);
    std::vector<float> s = loop.Take();
    synth::RemoveDc(s);  // a constant shift keeps the loop seamless
    synth::Normalize(s, 0.5f);
    return std::make_shared<AudioClip>("Music", kMusicRate, std::move(s));
}

}  // namespace blob
