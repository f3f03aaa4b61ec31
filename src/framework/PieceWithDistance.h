#pragma once
// A candidate while choosing: its place in the candidate list and how many numbers ago it
// was last chosen (0: never).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Prefab.h"
#include "framework/SpecialPiece.h"

namespace Hypercasual::Core {

struct PieceWithDistance {
    const blob::Prefab* Template = nullptr;
    std::int32_t Index = 0;
    std::int32_t Distance = 0;

    using Occurrences = std::unordered_map<const blob::Prefab*, std::int32_t>;

    // The candidates for number n: the special pieces that apply at n, in list order, or
    // when none does, the whole regular list.
    static void Gather(std::int32_t n, const std::vector<SpecialPiece>& specials,
                       const std::vector<const blob::Prefab*>& regular, const Occurrences& occurrency,
                       std::vector<PieceWithDistance>& out);
};

}  // namespace Hypercasual::Core
