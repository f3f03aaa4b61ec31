#pragma once
// Drives the 2D physics by hand: automatic simulation off while enabled, one step per
// fixed step but at most `physicsCap` per rendered frame, so a slow frame leaves the
// simulation behind instead of making it catch up in a burst.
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

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    std::int32_t stepsThisFrame = 0;
};
