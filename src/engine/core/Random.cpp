#include "engine/core/Random.h"

#include <cmath>

namespace blob {

Random Random::s_shared{0};

// PCG32 (O'Neill): small state, good quality, identical on every compiler.
void Random::Seed(std::uint64_t seed) {
    m_state.state = 0;
    m_state.inc = (seed << 1u) | 1u;
    NextU32();
    m_state.state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = m_state.state;
    m_state.state = old * 6364136223846793005ULL + m_state.inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value01(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift keeps the draw unbiased enough for game use and costs one draw.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

Vector2 Random::InsideUnitCircle() {
    // Uniform over the area: radius from the square root of a uniform draw.
    const float angle = Value01() * 2.0f * PI;
    const float radius = std::sqrt(Value01());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value01() * 2.0f * PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace blob
