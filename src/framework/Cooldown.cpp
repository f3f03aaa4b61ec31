#include "framework/Cooldown.h"

#include "engine/core/Time.h"

namespace Hypercasual::Core {

void Cooldown::Reset() { ResetTime = blob::Time::GameTime(); }

void Cooldown::Reset(float newTargetElapsedTime) {
    tagetElapsedTime = newTargetElapsedTime;
    Reset();
}

void Cooldown::Finish() { ResetTime = blob::Time::GameTime() - tagetElapsedTime; }

float Cooldown::GetElapsedTime() const { return blob::Time::GameTime() - ResetTime; }

}  // namespace Hypercasual::Core
