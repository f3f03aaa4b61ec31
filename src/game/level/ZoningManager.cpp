/*
 * Holds the index of the current theme, reading it from the preferences when first needed and
 * writing it back on each change. ApplyZoning looks up that theme and hands it to the switchable
 * parts below the node; changing the index alone does not repaint them.
 */
#include "game/level/ZoningManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/IVisualSwitchable.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

std::int32_t ZoningManager::CurrentZoningIndex() {
    if (m_CurrentZoningIndex == -1 && Prefs::HasKey(m_CurrentZoningKey))
        m_CurrentZoningIndex = Prefs::GetInt(m_CurrentZoningKey, 0);
    // An empty list gives 0 here, which keeps the clamp's bounds in order. An unset index of -1
    // also clamps to 0.
    const std::int32_t last = std::max<std::int32_t>(0, static_cast<std::int32_t>(m_ZoningDatas.size()) - 1);
    return std::clamp(m_CurrentZoningIndex, 0, last);
}

void ZoningManager::SetCurrentZoningIndex(std::int32_t index) {
    if (index > static_cast<std::int32_t>(m_ZoningDatas.size()) - 1) index = 0;
    m_CurrentZoningIndex = index;
    Prefs::SetInt(m_CurrentZoningKey, index);
}

void ZoningManager::ApplyZoning() {
    // Without themes even index 0 would be out of range, so this test must precede the lookup.
    if (m_ZoningDatas.empty()) {
        Log::Warn("ZoningManager on '{}' has no themes", GetNode().Name());
        return;
    }
    const ZoningData* data = m_ZoningDatas[static_cast<std::size_t>(CurrentZoningIndex())];
    std::vector<IVisualSwitchable*> parts;
    GetNode().GetComponentsInChildren(parts);
    for (IVisualSwitchable* p : parts) p->SwitchVisual(*data);
}

void ZoningManager::Start() {
    if (RemoteConfigLoader::AbTestConfig().Zoning) ApplyZoning();
}
