#pragma once
// Drives the 2D physics by hand: automatic simulation off while enabled, one step per
// fixed step but at most `physicsCap` per rendered frame, so a slow frame leaves the
// simulation behind instead of making it catch up in a burst.
#include <cstdint>

#include "engine/core/Component.h"

class Physics2DController : public blob::Component {
public:
    std::int32_t physicsCap = 2;
    // Solver settings of the field. The soft bodies need the short step and the extra
    // velocity iterations: at 1/60 s (or 0.02 s) the pressure of a pile blows rings
    // apart, and with 8 velocity iterations stacks sink into each other.
    float fixedStep = 1.0f / 120.0f;
    std::int32_t velocityIterations = 16;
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
