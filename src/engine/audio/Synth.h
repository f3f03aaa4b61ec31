#pragma once
// Small building blocks for the synthesised sounds: envelopes, an oscillator, edge fades
// and level control. Free functions over plain sample buffers.
#include <cmath>
#include <vector>

namespace blob::synth {

inline constexpr double TAU = 6.283185307179586;

// One partial of a struck bar or bell: its frequency ratio, level and decay time constant.
struct Partial {
    float ratio, level, tau;
};

inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline float Semitones(float st) { return std::pow(2.0f, st / 12.0f); }

// Raised-cosine rise over `attack` seconds, then an exponential fall with time constant
// `tau`: starts from exactly zero and has no corner where it turns.
inline float AttackDecay(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
    return std::exp(-(t - attack) / tau);
}

// AttackDecay stepped sample by sample, with one multiply per sample after the attack.
class DecayEnvelope {
public:
    DecayEnvelope(float attack, float tau, int sampleRate)
        : m_attackSamples(int(attack * float(sampleRate))), m_fall(std::exp(-1.0 / (double(tau) * sampleRate))) {}
    float Next() {
        if (m_n < m_attackSamples) {
            const double x = 3.141592653589793 * double(m_n++) / double(m_attackSamples);
            return float(0.5 - 0.5 * std::cos(x));
        }
        const double v = m_value;
        m_value *= m_fall;
        return float(v);
    }

private:
    int m_attackSamples, m_n = 0;
    double m_fall, m_value = 1.0;
};

// A sine whose frequency stays put, by rotating a phasor: cheaper than sin() per sample
// and exact enough in double over a whole music loop.
class Phasor {
public:
    Phasor(double hz, int sampleRate, double phase = 0)
        : m_c(std::cos(TAU * hz / sampleRate)), m_s(std::sin(TAU * hz / sampleRate)),
          m_x(std::cos(phase)), m_y(std::sin(phase)) {}
    float Next() {
        const double y = m_y;
        const double x = m_x * m_c - m_y * m_s;
        m_y = m_x * m_s + m_y * m_c;
        m_x = x;
        return float(y);
    }

private:
    double m_c, m_s, m_x, m_y;
};

// Raised-cosine fades at both ends so a clip starts and stops at silence.
void FadeEdges(std::vector<float>& samples, int sampleRate, float fadeIn, float fadeOut);
// Scales so the largest sample is `peak`; leaves silence alone.
void Normalize(std::vector<float>& samples, float peak);
// Removes a constant offset, which would thump when the clip starts or stops.
void RemoveDc(std::vector<float>& samples);

}  // namespace blob::synth
