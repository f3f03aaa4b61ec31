#pragma once
// Under NewLevels, makes the level provider of the new levels the one the generation
// manager uses. Created after the manager and before the stage controller's first frame.
#include "engine/core/Component.h"

namespace Hypercasual::Core { class LevelProvider; }

class LeverProviderSwitcher : public blob::Component {
public:
    Hypercasual::Core::LevelProvider* newLevelProvider = nullptr;  // authored

protected:
    void OnCreate() override;
};
