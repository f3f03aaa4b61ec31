#pragma once
// Tells a component's FixedUpdate whether the physics controller stepped the world in
// this fixed step. The controller runs first and stops at its cap of steps per frame; a
// force added on a step it skipped would be added to the next step's forces.
#include <cstdint>

#include "engine/core/Time.h"
#include "game/blobs/Physics2DController.h"

class PhysicsStepGate {
public:
    // Call once per FixedUpdate. No controller: the engine steps on every fixed step.
    bool Stepped(const Physics2DController* physics) {
        if (frame != blob::Time::FrameCount()) {
            frame = blob::Time::FrameCount();
            seen = 0;
        }
        ++seen;
        return !physics || physics->StepsThisFrame() >= seen;
    }

private:
    std::int64_t frame = -1;
    std::int32_t seen = 0;
};
