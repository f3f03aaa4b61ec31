/*
 * Evaluates a curve through key frames by finding the two keys around a time and blending between
 * them. The lookups are binary searches, so the keys must stay sorted by time: the constructors
 * sort them and AddKey inserts in place.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace blob {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys) { SortKeys(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { SortKeys(); }

// Stable, so keys with equal times keep their given order. Such a pair makes a jump: the curve
// arrives at the first key's value and continues from the last one's.
void AnimationCurve::SortKeys() {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 10) it is 5.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) {
        *it = key;
    } else {
        it = m_keys.insert(it, key);
    }
    return static_cast<std::size_t>(it - m_keys.begin());
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index < m_keys.size()) m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

// The two end checks guarantee that the search below finds a key on both sides of `time`.
float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // First key after `time`; the segment runs from the one before it.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Must come before the blend, where an infinite slope would give an infinite or undefined
    // result.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Cubic Hermite on the unit interval; tangents are slopes per unit of time, so they
    // scale with the segment's length.
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // h00 and h01 weight the two values and add up to 1; h10 and h11 weight the slopes. With flat
    // tangents from 0 to 10 over two seconds, time 0.5 gives s = 0.25, h01 = 0.15625 and a result
    // of 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace blob
