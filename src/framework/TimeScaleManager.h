#pragma once
// Eases the global time scale toward a target, a fixed fraction of the gap per frame, and
// scales the physics step with it so physics keeps its steps per scaled second.
#include "engine/core/Singleton.h"

namespace Hypercasual::Core {

class TimeScaleManager : public blob::SimpleSingleton<TimeScaleManager> {
public:
    float TimeScale = 1;     // the target scale
    float LerpTime = 0.1f;   // fraction of the remaining gap closed per frame

    void Set(float timeScale, float lerpTime) {
        TimeScale = timeScale;
        LerpTime = lerpTime;
    }
    float FixedDeltaTime() const { return fixedDeltaTime; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    float fixedDeltaTime = 0.02f;  // the physics step at creation
};

}  // namespace Hypercasual::Core
