/*
 * Picks a template for each piece number and remembers it. Select takes the next number and
 * returns the choice stored in the owner's map, or has Choose gather candidates, draw one and
 * record it in both map and occurrency. Initialize must run first: it sets the owner, without
 * which Select returns null, and calls Restart, which empties both records and reseeds.
 */
#include "framework/DefaultProvider.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "framework/LevelInfo.h"
#include "framework/LevelManager.h"

namespace Hypercasual::Core {

DefaultProvider::Selector::~Selector() { Detach(); }

void DefaultProvider::Selector::Detach() {
    // The manager is held weakly because it may be gone before the selector; then there is nothing
    // to unsubscribe from.
    if (LevelManager* m = m_levelManager.Get()) m->OnLevelChange().Remove(m_levelChange);
    m_levelManager.Reset(nullptr);
    m_levelChange = 0;
}

void DefaultProvider::Selector::Initialize(IProvider* p) {
    Core::Selector::Initialize(p);
    owner = dynamic_cast<DefaultProvider*>(p);
    // Drops the earlier subscription, so that a repeated Initialize does not leave two handlers
    // calling Restart.
    Detach();
    if (LevelManager* m = LevelManager::Instance()) {
        m_levelManager.Reset(m);
        m_levelChange = m->OnLevelChange().Add([this] { Restart(); });
    }
    Restart();
}

void DefaultProvider::Selector::Restart() {
    if (!owner) return;
    // pieceNumber is not touched here; only Reset sets it back to 1.
    owner->occurrency.clear();
    owner->map.clear();
    std::uint64_t seed;
    if (owner->KeepSameLevels) {
        LevelInfo* info = owner->GetComponentInParent<LevelInfo>();
        LevelManager* manager = LevelManager::Instance();
        seed = static_cast<std::uint64_t>(info ? info->Level() : manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL);
    } else {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    }
    random.Seed(seed);
}

const blob::Prefab* DefaultProvider::Selector::Select() {
    if (!owner) return nullptr;
    const std::int32_t n = pieceNumber++;
    if (auto it = owner->map.find(n); it != owner->map.end()) return it->second;
    return Choose(n);
}

const blob::Prefab* DefaultProvider::Selector::Choose(std::int32_t n) {
    PieceWithDistance::Gather(n, owner->specialPieces, owner->pieces, owner->occurrency, m_candidates);
    if (m_candidates.empty()) {
        blob::Log::Error("DefaultProvider: no piece for number {}: give `pieces` at least one template", n);
        return nullptr;
    }
    // Largest Distance first makes the older half a prefix of the list. The stable sort keeps the
    // gathered order among equal distances, so a draw from the same seed does not depend on how
    // the sort treats ties.
    std::stable_sort(m_candidates.begin(), m_candidates.end(),
                     [](const PieceWithDistance& a, const PieceWithDistance& b) { return a.Distance > b.Distance; });
    m_neverUsed.clear();
    for (const auto& c : m_candidates)
        if (c.Distance == 0) m_neverUsed.push_back(c);
    const PieceWithDistance* picked;
    if (!m_neverUsed.empty()) {
        picked = &m_neverUsed[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_neverUsed.size())))];
    } else {
        // Five candidates give (5 + 1) / 2 = 3, so the draw covers indices 0 to 2; a single one
        // gives 1, which keeps the range from being empty.
        const int older = (static_cast<int>(m_candidates.size()) + 1) / 2;  // ceil(count / 2)
        picked = &m_candidates[static_cast<std::size_t>(random.Range(0, older))];
    }
    owner->occurrency[picked->Template] = n;
    owner->map[n] = picked->Template;
    return picked->Template;
}

}  // namespace Hypercasual::Core
