#pragma once
// The two kinds of stage part a theme recolours: the walls of the field (beside each
// sticky Wall) and the background behind it. Every mesh renderer below the part takes the
// theme's material.
#include "engine/core/Component.h"
#include "game/level/IVisualSwitchable.h"

class WallVisual : public blob::Component, public IVisualSwitchable {
public:
    void SwitchVisual(const ZoningData& data) override;
};

class Background : public blob::Component, public IVisualSwitchable {
public:
    void SwitchVisual(const ZoningData& data) override;
};
