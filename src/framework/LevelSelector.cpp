#include "framework/LevelSelector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/LevelManager.h"
#include "framework/LevelProvider.h"

namespace Hypercasual::Core {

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

const blob::Prefab* LevelSelector::Select(std::int32_t level) {
    if (!levelProvider) return nullptr;
    auto& map = levelProvider->map;
    if (auto it = map.find(level); it != map.end()) return it->second;
    // Numbers are filled in order from 1, so the map's size is the last number chosen.
    for (auto n = static_cast<std::int32_t>(map.size()) + 1; n <= level; ++n)
        if (!Choose(n)) return nullptr;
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

}  // namespace Hypercasual::Core
