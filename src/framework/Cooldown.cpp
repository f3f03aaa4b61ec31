/*
 * Derives its state from ResetTime and the current game time, so nothing has to be ticked each
 * frame.
 */
#include "framework/Cooldown.h"

#include "engine/core/Time.h"

namespace Hypercasual::Core {

void Cooldown::Reset() {
    ResetTime = blob::Time::GameTime();
    finishedByCall = false;
}

void Cooldown::Reset(float newTargetElapsedTime) {
    tagetElapsedTime = newTargetElapsedTime;
    Reset();
}

void Cooldown::Finish() {
    // With length 5, Finish at time 12 sets ResetTime to 7; at time 14 GetTimeLeft then gives 12 -
    // 14 = -2.
    ResetTime = blob::Time::GameTime() - tagetElapsedTime;
    finishedByCall = true;
    finishResetTime = ResetTime;
    finishGameTime = blob::Time::GameTime();
}

float Cooldown::GetElapsedTime() const { return blob::Time::GameTime() - ResetTime; }

float Cooldown::GetTimeLeft() const {
    if (FinishedByCall()) return finishGameTime - blob::Time::GameTime();
    return tagetElapsedTime - GetElapsedTime();
}

}  // namespace Hypercasual::Core
