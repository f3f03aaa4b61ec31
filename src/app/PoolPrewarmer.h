#pragma once
// Fills the object pool on the game scene's first frame, once everything is built (the
// pool's instances must wake to be ready), with what the stage's field can hold.
#include "engine/core/Component.h"
#include "game/blobs/BlobTemplates.h"
#include "game/level/StageTemplates.h"

namespace blob {

class PoolPrewarmer final : public Component {
protected:
    void Start() override {
        const StageField& field = StageTemplates::Shared().Field();
        BlobTemplates::PrewarmPools(field.halfWidth, field.height);
    }
};

}  // namespace blob
