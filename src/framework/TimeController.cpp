/*
 * Both routines set the global scale, wait, then write 1, whatever the scale was before.
 */
#include "framework/TimeController.h"

#include "engine/core/Time.h"

namespace Hypercasual::Core {

blob::Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
    blob::Time::SetTimeScale(timeScale);
    for (int i = 0; i < frames; ++i) co_await blob::NextFrame();
    blob::Time::SetTimeScale(1);
}

blob::Routine TimeController::TimeFreezeProcess(float timeScale, double durationInSeconds) {
    blob::Time::SetTimeScale(timeScale);
    // Counted in real time, because a game-time wait would stretch with the slowed scale.
    co_await blob::WaitRealtime(static_cast<float>(durationInSeconds));
    blob::Time::SetTimeScale(1);
}

}  // namespace Hypercasual::Core
