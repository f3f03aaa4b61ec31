#pragma once
// Drives the 2D physics by hand: automatic simulation off while enabled, one step per
// fixed step but at most `physicsCap` per rendered frame, so a slow frame leaves the
// simulation behind instead of making it catch up in a burst.
//
// On a frame longer than the cap covers, the fixed steps past the cap run their
// FixedUpdates but move nothing. Whatever pushes bodies on each step (the blobs' pressure,
// pulls) asks StepRuns first: a force given on a dropped step would wait in the body and
// act, piled onto the others, on the next step that runs.
#include <cstdint>

#include "engine/core/Component.h"

class Physics2DController : public blob::Component {
public:
    std::int32_t physicsCap = 2;
    // Solver settings, applied when enabled (set them before). The blob field's own values
    // are chosen with the soft-body tuning: see BlobTemplates::AddPhysics.
    float fixedStep = 1.0f / 120.0f;
    std::int32_t velocityIterations = 8;
    std::int32_t positionIterations = 3;
    float gravity = -9.81f;

    std::int32_t StepsThisFrame() const { return stepsThisFrame; }
    // Whether the fixed step now running advances the physics (the same answer to every
    // caller within one step, in any order). Outside a fixed step: true.
    bool RunsThisStep();
    // The same for the enabled controller of the scene; true without one (the engine then
    // steps on every fixed step).
    static bool StepRuns() { return s_active ? s_active->RunsThisStep() : true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    std::int32_t stepsThisFrame = 0;
    std::int64_t decidedStep = -1;  // the fixed step `runs` is about
    bool runs = false;
    static inline Physics2DController* s_active = nullptr;
};
