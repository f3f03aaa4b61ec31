/*
 * Finishing passes that rework a whole sample buffer in place and leave an empty one as it is.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

namespace blob::synth {

void FadeEdges(std::vector<float>& samples, int sampleRate, float fadeIn, float fadeOut) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, std::size_t(std::max(0.0f, fadeIn) * float(sampleRate)));
    const std::size_t out = std::min(n, std::size_t(std::max(0.0f, fadeOut) * float(sampleRate)));
    // The gain starts at exactly 0: with in = 4 it runs 0, 0.146, 0.5, 0.854.
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= float(0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(in)));
    // The very last sample lands on zero.
    for (std::size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= float(0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(out)));
}

void Normalize(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::abs(s));
    // Dividing by a peak this small would blow near-silence up to full level, or divide by zero.
    if (top < 1e-9f) return;
    const float k = peak / top;
    for (float& s : samples) s *= k;
}

// Belongs before FadeEdges, as Finish does it: subtracting a mean afterwards would shift the
// zeroed ends off silence.
void RemoveDc(std::vector<float>& samples) {
    if (samples.empty()) return;
    double sum = 0;
    for (float s : samples) sum += s;
    const float mean = float(sum / double(samples.size()));
    for (float& s : samples) s -= mean;
}

}  // namespace blob::synth
