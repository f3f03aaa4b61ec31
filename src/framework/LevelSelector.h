#pragma once
// Chooses the template of each level number. The mapping is rebuilt from level 1 upwards
// with a private generator seeded with 501, so it is the same on every launch and in any
// order of asking; the engine's shared generator is never touched.
//
// A new number first takes every never-chosen candidate in list order; after that one of
// the half of the candidates chosen longest ago, at random.
//
// Numbers are chosen one by one only up to WalkLimit(). Past it the last TAIL_PERIOD
// regular choices repeat, each repeat with the templates renamed so that the repeat starts
// from the order of use the previous one left behind: the rule above still holds across
// every seam, and a number past the limit costs the same whatever its size.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "framework/AssetSelector.h"
#include "framework/PieceWithDistance.h"

namespace Hypercasual::Core {

class LevelProvider;

class LevelSelector : public AssetSelector {
public:
    static constexpr std::uint64_t SEED = 501;
    static constexpr std::int32_t WALK_LIMIT = 10'000;
    static constexpr std::int32_t TAIL_PERIOD = 1'000;

    void Initialize(IProvider* provider) override;
    // The template of the current level number.
    const blob::Prefab* Select() override;
    // Null when the configuration has no candidate for some number up to `level` (logged).
    const blob::Prefab* Select(std::int32_t level);
    // The last number chosen one by one: WALK_LIMIT, a little more for long template lists.
    std::int32_t WalkLimit() const;

private:
    // The repeated stretch past the walk: `base` (regular choices) and the renaming
    // applied once per repeat, kept as its cycles.
    struct Tail {
        std::vector<const blob::Prefab*> base;
        std::vector<std::vector<const blob::Prefab*>> cycles;
        std::unordered_map<const blob::Prefab*, std::pair<std::size_t, std::size_t>> place;  // cycle, position
    };

    const blob::Prefab* Choose(std::int32_t n);
    const blob::Prefab* ChooseBeyondWalk(std::int32_t n);
    const blob::Prefab* SpecialBeyondWalk(std::int32_t n) const;
    const blob::Prefab* RegularBeyondWalk(std::int32_t n) const;
    void BuildTail();

    LevelProvider* levelProvider = nullptr;
    blob::Random::State randomState{};
    std::vector<PieceWithDistance> m_candidates;
    std::int32_t walked = 0;  // numbers 1..walked have been chosen one by one
    bool tailBuilt = false;
    Tail tail;
};

}  // namespace Hypercasual::Core
