/*
 * Builds the candidate list for one number, with the distances the selector sorts by.
 */
#include "framework/PieceWithDistance.h"

namespace Hypercasual::Core {

void PieceWithDistance::Gather(std::int32_t n, const std::vector<SpecialPiece>& specials,
                               const std::vector<const blob::Prefab*>& regular, const Occurrences& occurrency,
                               std::vector<PieceWithDistance>& out) {
    out.clear();
    auto add = [&](const blob::Prefab* t) {
        auto it = occurrency.find(t);
        // Last chosen for 7, a template has distance 3 at n = 10; 0 stays free to mean never
        // chosen.
        const std::int32_t distance = it == occurrency.end() ? 0 : n - it->second;
        out.push_back({t, static_cast<std::int32_t>(out.size()), distance});
    };
    for (const SpecialPiece& s : specials)
        if (s.AppliesAt(n)) add(s.Template);
    // One applying special is enough to shut out the regular list.
    if (!out.empty()) return;
    for (const blob::Prefab* t : regular) add(t);
}

}  // namespace Hypercasual::Core
