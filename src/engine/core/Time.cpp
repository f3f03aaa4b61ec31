#include "engine/core/Time.h"

#include <algorithm>

namespace blob {

void Time::Reset() { s = TimeState{}; }

void Time::BeginFrame(float unscaledDelta) {
    s.unscaledDeltaTime = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    // A long stall (debugger, loading) must not become one huge simulation step.
    s.deltaTime = std::min(unscaledDelta, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    ++s.frameCount;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 1/60 frames over a 1/120 step from losing a step to rounding.
    if (s.fixedTime + s.fixedDeltaTime > s.time + 1e-7) {
        s.inFixedStep = false;
        return false;
    }
    s.fixedTime += s.fixedDeltaTime;
    s.inFixedStep = true;
    return true;
}

}  // namespace blob
