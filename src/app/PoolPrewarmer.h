#pragma once
// Fills the object pool with what the stage's field can hold, once everything is built
// (the pool's instances must wake to be ready): over the frames after the first, a share
// each, so that the first frame is not held up (about 8 ms at once).
#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"
#include "game/blobs/BlobTemplates.h"
#include "game/level/StageTemplates.h"

namespace blob {

class PoolPrewarmer final : public Component {
public:
    static constexpr int FRAMES = 30;
    static constexpr int LOCKS_AT_ONCE = 3;

protected:
    void Update() override {
        if (++frame < 2) return;  // the first frame shows the scene as soon as it can
        const float share = static_cast<float>(frame - 1) / static_cast<float>(FRAMES);
        const StageField& field = StageTemplates::Shared().Field();
        BlobTemplates::PrewarmPools(field.halfWidth, field.height, share);
        if (share < 1.0f) return;
        // The locks' open punch: the gate's locks can open in the same frame.
        for (int i = 0; i < LOCKS_AT_ONCE; ++i) Tweens::PunchScale(NodePtr(), Vector3(0.0f), 0.1f, 1, 0.5f);
        Tweens::Kill(NodePtr());
        SetEnabled(false);
    }

private:
    int frame = 0;
};

}  // namespace blob
