/*
 * Turns a tween's progress into an offset that is zero at both ends, taken from a decaying sine or
 * from a path of random points. SetPunch or SetShake prepares the motion; then Render eases the
 * progress, asks Offset for the vector and passes it to ApplyOffset. m_shake picks the branch in
 * Offset.
 */
#include "engine/tween/VibrationTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace blob {

// Reads `duration`, so that must be set first: vibrato 10 over 0.5 seconds gives 5 full waves.
void VibrationCore::SetPunch(const Vector3& strength, int vibrato, float elasticity) {
    m_shake = false;
    m_strength = strength;
    // Half a wave at least, so a punch always goes out and comes back.
    m_cycles = std::max(0.5f, static_cast<float>(std::max(vibrato, 0)) * duration);
    m_elasticity = Clamp01(elasticity);
}

void VibrationCore::SetShake(const Vector3& strength, int vibrato, float randomness, bool fadeOut, Random& random) {
    m_shake = true;
    m_strength = strength;
    // Vibrato 10 over 0.5 seconds gives 5 random points, 7 with the zero at each end.
    const int count = std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    m_points.clear();
    m_points.reserve(static_cast<std::size_t>(count) + 2);
    m_points.push_back(Vector3(0));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        if (i > 0) angle += 180.0f + random.Range(-randomness, randomness);
        // With 5 points the fade runs 1, 0.8, 0.6, 0.4, 0.2, and the closing zero point completes
        // it.
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        const float a = angle * DEG2RAD;
        // One angle cannot randomise a single axis: z swings both ways by a random amount.
        const float z = ((i & 1) ? -1.0f : 1.0f) * random.Range(0.5f, 1.0f);
        const Vector3 direction(std::cos(a), std::sin(a), z);
        m_points.push_back(direction * strength * amplitude);
    }
    m_points.push_back(Vector3(0));
}

Vector3 VibrationCore::Offset(float u) const {
    u = Clamp01(u);
    if (!m_shake) {
        float wave = std::sin(2.0f * PI * m_cycles * u);
        if (wave < 0) wave *= m_elasticity;
        return m_strength * (wave * (1.0f - u));
    }
    if (m_points.size() < 2) return Vector3(0);
    const auto segments = static_cast<float>(m_points.size() - 1);
    const float x = u * segments;
    // The cap keeps u = 1 on the last segment with a fraction of 1; without it, i + 1 would pass
    // the final point.
    const auto i = std::min(static_cast<std::size_t>(x), m_points.size() - 2);
    return m_points[i] + (m_points[i + 1] - m_points[i]) * (x - static_cast<float>(i));
}

void VibrationCore::Render(float u, TweenMove) {
    if (!target.Alive()) return;
    ApplyOffset(Offset(EaseOf(u)));
}

void VibrationCore::ResetForReuse() {
    TweenCore::ResetForReuse();
    m_shake = false;
    m_strength = Vector3(0);
    m_cycles = 1;
    m_elasticity = 1;
    m_points.clear();  // keeps its capacity for the next shake
}

}  // namespace blob
