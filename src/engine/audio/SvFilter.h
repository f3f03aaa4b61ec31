#pragma once
// State-variable filter (trapezoidal form): low, band and high pass from one state, stable
// at any cutoff below Nyquist. Used to colour noise in the synthesised sounds.
#include <cmath>

namespace blob {

class SvFilter {
public:
    struct Out {
        float low, band, high;
    };

    SvFilter(float cutoffHz, float q, int sampleRate) { Set(cutoffHz, q, sampleRate); }

    void Set(float cutoffHz, float q, int sampleRate) {
        const double nyquistSafe = 0.49 * sampleRate;
        const double fc = cutoffHz < 1 ? 1.0 : (cutoffHz > nyquistSafe ? nyquistSafe : double(cutoffHz));
        const double g = std::tan(3.14159265358979323846 * fc / sampleRate);
        m_k = 1.0 / (q > 0.05f ? q : 0.05f);
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }

    Out Process(float x) {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        return {float(v2), float(v1), float(x - m_k * v1 - v2)};
    }

private:
    double m_k = 1, m_a1 = 0, m_a2 = 0, m_a3 = 0;
    double m_ic1 = 0, m_ic2 = 0;
};

}  // namespace blob
