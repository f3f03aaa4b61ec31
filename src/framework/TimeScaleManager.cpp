/*
 * Each frame eases the time scale and derives the physics step from the one captured at creation,
 * so scaling does not compound.
 */
#include "framework/TimeScaleManager.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Hypercasual::Core {

void TimeScaleManager::OnCreate() { fixedDeltaTime = blob::Time::FixedDeltaTime(); }

void TimeScaleManager::Update() {
    // From 1 toward 0 at 0.1: 0.9, then 0.81.
    const float scale = blob::LerpF(blob::Time::TimeScale(), TimeScale, LerpTime);
    blob::Time::SetTimeScale(scale);
    blob::Time::SetFixedDeltaTime(fixedDeltaTime * blob::Time::TimeScale());
}

}  // namespace Hypercasual::Core
