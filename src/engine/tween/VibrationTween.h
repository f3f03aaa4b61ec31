#pragma once
// Punch and shake: an offset that oscillates around the value the tween found at its start
// and comes back to exactly that value at the end.
//
// Punch: a sine wave along `strength` with a linearly decaying envelope; `vibrato` is the
//   number of oscillations per second, `elasticity` (0..1) how far it swings past the start
//   on the way back (0: never, 1: as far as forward).
// Shake: straight moves between random points, `vibrato` points per second. Each point lies
//   roughly opposite the last one, turned by up to `randomness` degrees; x and y take the
//   direction, z alternates in sign with a random size between half and full strength.
//   With fade-out the points shrink to nothing by the end.
//   The points are drawn when the shake is made, so a seeded generator makes it repeatable.
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace blob {

class Random;

class VibrationCore : public TweenCore {
public:
    void SetPunch(const Vector3& strength, int vibrato, float elasticity);
    // Needs `duration` set first: the number of points follows from it.
    void SetShake(const Vector3& strength, int vibrato, float randomness, bool fadeOut, Random& random);
    Vector3 Offset(float u) const;
    void ResetForReuse() override;

protected:
    void Render(float u, TweenMove) override;
    virtual void ApplyOffset(const Vector3& offset) = 0;

private:
    bool m_shake = false;
    Vector3 m_strength{0};
    float m_cycles = 1;
    float m_elasticity = 1;
    std::vector<Vector3> m_points;  // shake path, starting and ending at zero
};

// Getter returns the base value (position, scale, rotation); Setter(base, offset) writes it.
template <class Getter, class Setter>
class VibrationTween final : public VibrationCore {
public:
    using Base = std::decay_t<std::invoke_result_t<Getter&>>;
    void Bind(Getter getter, Setter setter) {
        m_get.emplace(std::move(getter));
        m_set.emplace(std::move(setter));
    }
    void ResetForReuse() override {
        VibrationCore::ResetForReuse();
        m_get.reset();
        m_set.reset();
    }

protected:
    bool Startup() override {
        m_base = (*m_get)();
        return true;
    }
    void ApplyOffset(const Vector3& offset) override { (*m_set)(m_base, offset); }

private:
    std::optional<Getter> m_get;
    std::optional<Setter> m_set;
    Base m_base{};
};

}  // namespace blob
