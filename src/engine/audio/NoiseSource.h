#pragma once
// Deterministic white noise in -1..1 (xorshift): the same seed gives the same sound on
// every machine, so synthesised clips are reproducible.
#include <cstdint>

namespace blob {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(m_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    // 0..1, for choosing times and pitches.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t m_state;
};

}  // namespace blob
