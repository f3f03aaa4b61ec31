#include "framework/LevelSelector.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "framework/LevelManager.h"
#include "framework/LevelProvider.h"

namespace Hypercasual::Core {

namespace {

bool AnySpecialAt(const std::vector<SpecialPiece>& specials, std::int32_t n) {
    return std::any_of(specials.begin(), specials.end(), [n](const SpecialPiece& s) { return s.AppliesAt(n); });
}

// Templates in order of their last use before `end` (most recent first), over `picks`.
std::vector<const blob::Prefab*> RecencyOrder(const std::vector<const blob::Prefab*>& picks, std::size_t end) {
    std::vector<const blob::Prefab*> order;
    std::unordered_set<const blob::Prefab*> seen;
    for (std::size_t i = end; i-- > 0;)
        if (seen.insert(picks[i]).second) order.push_back(picks[i]);
    return order;
}

}  // namespace

void LevelSelector::Initialize(IProvider* p) {
    AssetSelector::Initialize(p);
    levelProvider = dynamic_cast<LevelProvider*>(p);
    if (!levelProvider) blob::Log::Error("LevelSelector needs a LevelProvider; it will choose nothing");
    randomState = blob::Random(SEED).GetState();
}

const blob::Prefab* LevelSelector::Select() {
    LevelManager* manager = LevelManager::Instance();
    return Select(manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL);
}

std::int32_t LevelSelector::WalkLimit() const {
    // Room for the first pass through the list and a full stretch to repeat after it.
    const auto count = levelProvider ? static_cast<std::int32_t>(levelProvider->levels.size()) : 0;
    return std::max(WALK_LIMIT, 2 * (count + TAIL_PERIOD));
}

const blob::Prefab* LevelSelector::Select(std::int32_t level) {
    if (!levelProvider) return nullptr;
    auto& map = levelProvider->map;
    if (auto it = map.find(level); it != map.end()) return it->second;
    const std::int32_t limit = WalkLimit();
    for (; walked < std::min(level, limit); ++walked)
        if (!Choose(walked + 1)) return nullptr;
    if (level > limit) return ChooseBeyondWalk(level);
    auto it = map.find(level);
    if (it == map.end()) {
        blob::Log::Error("LevelSelector: there is no level {} (levels start at 1)", level);
        return nullptr;
    }
    return it->second;
}

const blob::Prefab* LevelSelector::Choose(std::int32_t n) {
    PieceWithDistance::Gather(n, levelProvider->specialLevels, levelProvider->levels, levelProvider->occurrency,
                              m_candidates);
    if (m_candidates.empty()) {
        blob::Log::Error("LevelSelector: no template for level {}: give `levels` at least one template", n);
        return nullptr;
    }
    std::sort(m_candidates.begin(), m_candidates.end(), [](const PieceWithDistance& a, const PieceWithDistance& b) {
        return a.Distance != b.Distance ? a.Distance > b.Distance : a.Index > b.Index;
    });
    const PieceWithDistance* picked = &m_candidates.back();  // never chosen, smallest list position
    if (picked->Distance != 0) {
        blob::Random rng;
        rng.SetState(randomState);
        const int half = static_cast<int>(m_candidates.size()) / 2;
        picked = &m_candidates[static_cast<std::size_t>(rng.Range(0, half))];
        randomState = rng.GetState();
    }
    levelProvider->occurrency[picked->Template] = n;
    levelProvider->map[n] = picked->Template;
    return picked->Template;
}

// ---------------------------------------------------------------- past the walk

const blob::Prefab* LevelSelector::ChooseBeyondWalk(std::int32_t n) {
    if (!tailBuilt) BuildTail();
    const blob::Prefab* picked = AnySpecialAt(levelProvider->specialLevels, n) ? SpecialBeyondWalk(n)
                                                                               : RegularBeyondWalk(n);
    if (!picked) {
        blob::Log::Error("LevelSelector: no template for level {}: give `levels` at least one template", n);
        return nullptr;
    }
    levelProvider->map[n] = picked;
    return picked;
}

// Specials that apply at the same numbers take turns, counted by the first one's repeats.
const blob::Prefab* LevelSelector::SpecialBeyondWalk(std::int32_t n) const {
    std::vector<const blob::Prefab*> applying;
    std::int32_t turn = 0;
    for (const SpecialPiece& s : levelProvider->specialLevels) {
        if (!s.AppliesAt(n)) continue;
        if (applying.empty()) turn = s.Repeat == 0 ? 0 : (n - s.From) / s.Repeat;
        applying.push_back(s.Template);
    }
    return applying[static_cast<std::size_t>(turn) % applying.size()];
}

const blob::Prefab* LevelSelector::RegularBeyondWalk(std::int32_t n) const {
    if (tail.base.empty()) {
        // No stretch to repeat (every walked number was special): go round the list.
        const auto& levels = levelProvider->levels;
        return levels.empty() ? nullptr : levels[static_cast<std::size_t>(n) % levels.size()];
    }
    const auto t = static_cast<std::size_t>(n - WalkLimit() - 1);
    const std::size_t repeat = t / tail.base.size() + 1, offset = t % tail.base.size();
    const blob::Prefab* original = tail.base[offset];
    const auto [cycle, position] = tail.place.at(original);
    const auto& members = tail.cycles[cycle];
    return members[(position + repeat % members.size()) % members.size()];
}

// The walk's choices depend only on which templates were used how recently (and the draws),
// not on which template is which. So the last stretch, replayed with every template renamed
// by `rename` (the order of use before the stretch -> the order after it), is exactly what
// the walk would choose next with the same draws, and renaming again continues that.
void LevelSelector::BuildTail() {
    tailBuilt = true;
    const auto& specials = levelProvider->specialLevels;
    std::vector<const blob::Prefab*> regular;
    for (std::int32_t n = 1; n <= walked; ++n)
        if (!AnySpecialAt(specials, n)) regular.push_back(levelProvider->map.at(n));

    const std::unordered_set<const blob::Prefab*> distinct(levelProvider->levels.begin(), levelProvider->levels.end());
    if (regular.size() <= distinct.size()) return;
    const std::size_t length = std::min<std::size_t>(TAIL_PERIOD, regular.size() - distinct.size());
    const std::size_t start = regular.size() - length;
    const std::vector<const blob::Prefab*> before = RecencyOrder(regular, start);
    const std::vector<const blob::Prefab*> after = RecencyOrder(regular, regular.size());
    // Every template must have been used before the stretch, or the order is not complete.
    if (before.size() != distinct.size() || after.size() != distinct.size()) return;

    std::unordered_map<const blob::Prefab*, const blob::Prefab*> rename;
    for (std::size_t i = 0; i < before.size(); ++i) rename[before[i]] = after[i];
    for (const blob::Prefab* first : before) {
        if (tail.place.count(first)) continue;
        std::vector<const blob::Prefab*> cycle;
        for (const blob::Prefab* p = first; !tail.place.count(p); p = rename.at(p)) {
            tail.place[p] = {tail.cycles.size(), cycle.size()};
            cycle.push_back(p);
        }
        tail.cycles.push_back(std::move(cycle));
    }
    tail.base.assign(regular.begin() + static_cast<std::ptrdiff_t>(start), regular.end());
}

}  // namespace Hypercasual::Core
