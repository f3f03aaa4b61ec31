#pragma once
// Chooses the template of each level number. The mapping is rebuilt from level 1 upwards
// with a private generator seeded with 501, so it is the same on every launch and in any
// order of asking; the engine's shared generator is never touched.
//
// A new number first takes every never-chosen candidate in list order; after that one of
// the half of the candidates chosen longest ago, at random.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "framework/AssetSelector.h"
#include "framework/PieceWithDistance.h"

namespace Hypercasual::Core {

class LevelProvider;

class LevelSelector : public AssetSelector {
public:
    static constexpr std::uint64_t SEED = 501;

    void Initialize(IProvider* provider) override;
    // The template of the current level number.
    const blob::Prefab* Select() override;
    // Null when the configuration has no candidate for some number up to `level` (logged).
    const blob::Prefab* Select(std::int32_t level);

private:
    const blob::Prefab* Choose(std::int32_t n);

    LevelProvider* levelProvider = nullptr;
    blob::Random::State randomState{};
    std::vector<PieceWithDistance> m_candidates;
};

}  // namespace Hypercasual::Core
