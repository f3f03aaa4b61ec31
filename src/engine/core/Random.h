#pragma once
// Deterministic random numbers. Random::Shared() is the engine's generator, seeded by
// --seed; code that must not disturb it uses its own Random, or saves and restores the
// shared state around a private draw. Same seed, same sequence, on every platform.
#include <cstdint>

#include "engine/core/Math.h"

namespace blob {

class Random {
public:
    struct State {
        std::uint64_t state = 0, inc = 0;
        bool operator==(const State&) const = default;
    };

    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    State GetState() const { return m_state; }
    void SetState(const State& s) { m_state = s; }

    std::uint32_t NextU32();
    // [0, 1)
    float Value01();
    // [min, max] for floats (max reachable only through rounding), as game code expects.
    float Range(float min, float max);
    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    int RangeInclusive(int min, int max) { return Range(min, max + 1); }
    bool Chance(float probability) { return Value01() < probability; }
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

    static Random& Shared() { return s_shared; }
    static void SeedShared(std::uint64_t seed) { s_shared.Seed(seed); }

private:
    State m_state;
    static Random s_shared;
};

// Restores the shared generator's state when it leaves scope.
class SharedRandomStateGuard {
public:
    SharedRandomStateGuard() : m_saved(Random::Shared().GetState()) {}
    ~SharedRandomStateGuard() { Random::Shared().SetState(m_saved); }

private:
    Random::State m_saved;
};

}  // namespace blob
