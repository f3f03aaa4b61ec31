#pragma once
// Cycles the stage's visual theme from stage to stage. The index is stored, so the next
// launch shows the theme the player left; it is applied on the first frame when the
// Zoning switch is on.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/level/ZoningData.h"

class ZoningManager : public blob::Component {
public:
    static constexpr const char* m_CurrentZoningKey = "CurrentZoningKey";

    // The stored index clamped to the themes (0 when nothing is stored).
    std::int32_t CurrentZoningIndex();
    // Past the last theme wraps to 0; stored at once.
    void SetCurrentZoningIndex(std::int32_t index);
    void IncrementZoning() { SetCurrentZoningIndex(CurrentZoningIndex() + 1); }
    // Every active switchable part below takes the current theme.
    void ApplyZoning();

    std::vector<const ZoningData*> m_ZoningDatas;  // authored, at least one
    std::int32_t m_CurrentZoningIndex = -1;          // -1 until loaded

protected:
    void Start() override;
};
