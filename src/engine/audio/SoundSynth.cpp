#include "engine/audio/SoundSynth.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/NoiseSource.h"
#include "engine/audio/SvFilter.h"
#include "engine/audio/Synth.h"

namespace blob {

namespace {

constexpr int kEffectRate = SoundSynth::SAMPLE_RATE;
using synth::AttackDecay;
using synth::Partial;
using synth::TAU;

std::vector<float> Buffer(float seconds) { return std::vector<float>(std::size_t(seconds * kEffectRate), 0.0f); }
float TimeOf(std::size_t n) { return float(n) / float(kEffectRate); }

AudioClipPtr Finish(const char* set, int variant, std::vector<float> s, float peak, float fadeOut) {
    synth::RemoveDc(s);
    synth::FadeEdges(s, kEffectRate, 0.001f, fadeOut);
    synth::Normalize(s, peak);
    return std::make_shared<AudioClip>(std::string(set) + "_" + std::to_string(variant + 1), kEffectRate, std::move(s));
}

int Wrap(int variant, int count) { return ((variant % count) + count) % count; }

// One struck bar or bell: partials at `ratios` of `hz`, each with its own level and decay.
template <std::size_t N>
void AddStrike(std::vector<float>& out, float start, float hz, float level, float attack, const std::array<Partial, N>& partials) {
    const std::size_t first = std::size_t(start * kEffectRate);
    for (const Partial& p : partials) {
        const double f = double(hz) * p.ratio;
        if (f >= 0.45 * kEffectRate) continue;  // above what the card can play: it would alias
        synth::Phasor osc(f, kEffectRate);
        synth::DecayEnvelope env(attack, p.tau, kEffectRate);
        const std::size_t length = std::min(out.size() - std::min(out.size(), first), std::size_t(p.tau * 7 * kEffectRate));
        for (std::size_t i = 0; i < length; ++i) out[first + i] += level * p.level * env.Next() * osc.Next();
    }
}

// A single rising bubble: the plop itself.
void AddBubble(std::vector<float>& out, float start, float fromHz, float toHz, float rise, float tau, float level) {
    double phase = 0;
    for (std::size_t n = std::size_t(start * kEffectRate); n < out.size(); ++n) {
        const float t = TimeOf(n) - start;
        const float f = toHz + (fromHz - toHz) * std::exp(-t / rise);
        phase += TAU * f / kEffectRate;
        // A touch of second harmonic makes the bubble round instead of a bare sine.
        const float wave = float(std::sin(phase) + 0.18 * std::sin(2 * phase));
        out[n] += level * AttackDecay(t, 0.004f, tau) * wave;
    }
}

// Filtered noise under an envelope: wetness, air, latch clacks and shimmer.
enum class Pass { Low, Band, High };
void AddNoise(std::vector<float>& out, float start, float seconds, std::uint32_t seed, Pass pass, float hz, float q,
              float attack, float tau, float level) {
    NoiseSource noise(seed);
    SvFilter filter(hz, q, kEffectRate);
    synth::DecayEnvelope env(attack, tau, kEffectRate);
    const std::size_t first = std::size_t(start * kEffectRate);
    const std::size_t last = std::min(out.size(), first + std::size_t(seconds * kEffectRate));
    for (std::size_t n = first; n < last; ++n) {
        const SvFilter::Out f = filter.Process(noise.Next());
        const float v = pass == Pass::Low ? f.low : pass == Pass::Band ? f.band : f.high;
        out[n] += level * env.Next() * v;
    }
}

}  // namespace

AudioClipPtr SoundSynth::Plop(int variant) {
    variant = Wrap(variant, PLOP_VARIANTS);
    static constexpr std::array<float, PLOP_VARIANTS> pitch{1.0f, 1.1225f, 0.8909f, 1.2599f};
    const float p = pitch[std::size_t(variant)];
    std::vector<float> s = Buffer(0.34f);
    AddBubble(s, 0.0f, 240 * p, 600 * p, 0.035f, 0.075f, 1.0f);
    // A soft low thump gives the merge some weight, a wet squelch its jelly.
    AddStrike(s, 0.0f, 95 * p, 0.45f, 0.002f, std::array<Partial, 1>{{{1, 1, 0.03f}}});
    AddNoise(s, 0.0f, 0.08f, 11u + unsigned(variant), Pass::Band, 1800 * p, 2.0f, 0.001f, 0.012f, 0.5f);
    // Half of the variants end on a smaller, higher bubble.
    if (variant % 2 == 1) AddBubble(s, 0.07f, 420 * p, 900 * p, 0.025f, 0.05f, 0.32f);
    return Finish("PlopFuse", variant, std::move(s), 0.7f, 0.03f);
}

AudioClipPtr SoundSynth::Drop(int variant) {
    variant = Wrap(variant, DROP_VARIANTS);
    static constexpr std::array<float, DROP_VARIANTS> pitch{1.0f, 0.8909f, 1.1225f};
    const float p = pitch[std::size_t(variant)];
    std::vector<float> s = Buffer(0.36f);
    double phase = 0;
    for (std::size_t n = 0; n < s.size(); ++n) {
        const float t = TimeOf(n);
        const float f = 180 * p + 380 * p * std::exp(-t / 0.05f);  // a falling "bloop"
        phase += TAU * f / kEffectRate;
        s[n] += AttackDecay(t, 0.006f, 0.09f) * float(std::sin(phase));
    }
    AddNoise(s, 0.0f, 0.3f, 21u + unsigned(variant), Pass::Low, 1200 * p, 0.7f, 0.015f, 0.05f, 0.9f);
    AddStrike(s, 0.0f, 900 * p, 0.15f, 0.001f, std::array<Partial, 1>{{{1, 1, 0.008f}}});
    return Finish("BlobDrop", variant, std::move(s), 0.6f, 0.04f);
}

AudioClipPtr SoundSynth::Collect(int variant) {
    variant = Wrap(variant, COLLECT_VARIANTS);
    static constexpr std::array<float, COLLECT_VARIANTS> transpose{0, 2, 5};
    static constexpr std::array<float, 4> notes{84, 88, 91, 96};  // C6 E6 G6 C7
    // A glockenspiel-like bar: the fundamental rings, the upper modes die fast.
    static constexpr std::array<Partial, 3> bar{{{1.0f, 1.0f, 0.25f}, {2.76f, 0.35f, 0.08f}, {5.4f, 0.15f, 0.04f}}};
    std::vector<float> s = Buffer(0.8f);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float hz = synth::MidiToHz(notes[i] + transpose[std::size_t(variant)]);
        AddStrike(s, 0.05f * float(i), hz, 0.7f + 0.1f * float(i), 0.002f, bar);
    }
    // Glitter: tiny high pings at scattered moments, over a fading shimmer.
    NoiseSource chance(31u + unsigned(variant));
    for (int i = 0; i < 12; ++i) {
        const float at = 0.02f + 0.33f * chance.Unit();
        const float hz = 3500 + 3500 * chance.Unit();
        AddStrike(s, at, hz, 0.05f + 0.06f * chance.Unit(), 0.001f, std::array<Partial, 1>{{{1, 1, 0.015f}}});
    }
    AddNoise(s, 0.0f, 0.7f, 41u + unsigned(variant), Pass::High, 6000, 0.7f, 0.02f, 0.15f, 0.05f);
    return Finish("CollectDrops", variant, std::move(s), 0.6f, 0.06f);
}

AudioClipPtr SoundSynth::Unlock(int variant) {
    variant = Wrap(variant, UNLOCK_VARIANTS);
    static constexpr std::array<std::array<float, 4>, UNLOCK_VARIANTS> chords{{{79, 84, 88, 91}, {76, 81, 85, 88}}};
    // A warm bell: near-harmonic partials with a hum below and a slightly sharp shimmer.
    static constexpr std::array<Partial, 5> bell{
        {{1.0f, 1.0f, 0.9f}, {2.0f, 0.4f, 0.35f}, {3.01f, 0.2f, 0.2f}, {4.2f, 0.12f, 0.1f}, {0.5f, 0.15f, 1.0f}}};
    std::vector<float> s = Buffer(1.9f);
    AddNoise(s, 0.0f, 0.12f, 51u + unsigned(variant), Pass::Band, 650, 1.5f, 0.001f, 0.015f, 1.2f);  // the latch
    const auto& chord = chords[std::size_t(variant)];
    for (std::size_t i = 0; i < chord.size(); ++i)
        AddStrike(s, 0.06f + 0.09f * float(i), synth::MidiToHz(chord[i]), i + 1 == chord.size() ? 0.9f : 0.6f, 0.003f, bell);
    return Finish("Unlock", variant, std::move(s), 0.7f, 0.15f);
}

}  // namespace blob
