/*
 * Checks a clip's sample rate once, when it is built, and measures its loudness by scanning the
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace blob {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_samples(std::move(samples)) {
    // Length() divides by the rate, so it must be above zero.
    if (m_sampleRate <= 0) {
        Log::Error("audio clip '{}' has sample rate {}; treating it as 48000", m_name, m_sampleRate);
        m_sampleRate = 48000;
    }
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : m_samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (m_samples.empty()) return 0;
    // Summed in double, so long clips keep their small terms. Samples 0.5 and -0.5 give 0.5.
    double sum = 0;
    for (float s : m_samples) sum += double(s) * s;
    return float(std::sqrt(sum / double(m_samples.size())));
}

}  // namespace blob
