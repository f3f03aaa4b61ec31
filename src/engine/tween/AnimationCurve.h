#pragma once
// An authored curve of float over float: key frames with a time, a value and incoming and
// outgoing tangents (slopes), joined by cubic Hermite segments. Outside its keys the curve
// holds the first or last value. An infinite tangent makes the segment a step (the value
// holds until the next key). Used on its own (rank by score) and as a tween's easing.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace blob {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line (tangents along it) and a smooth ease in and out (flat tangents).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Keeps the keys sorted by time; a key at the time of an existing one replaces it.
    // Returns the index of the key.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(std::size_t index);
    void Clear() { m_keys.clear(); }

    std::size_t KeyCount() const { return m_keys.size(); }
    const Keyframe& Key(std::size_t i) const { return m_keys[i]; }
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    float StartTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    // Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    // `u` in 0..1 spread over the keys' time range: the form used as an easing.
    float EvaluateNormalized(float u) const { return Evaluate(StartTime() + u * (EndTime() - StartTime())); }

private:
    void SortKeys();
    std::vector<Keyframe> m_keys;
};

}  // namespace blob
