#pragma once
// Holds the scene's target (the player, the camera) that distance-based modifiers follow.
#include "engine/core/Singleton.h"

namespace Hypercasual::Core {

class TargetManager : public blob::SceneSingleton<TargetManager> {
public:
    blob::Node* _target = nullptr;
    blob::Node* Target() const { return _target; }
};

}  // namespace Hypercasual::Core
