#pragma once
// Pumps the bound regional advertising SDK once per frame, after the frame's updates, so
// that its results arrive on the main loop thread. Add it to the scene as a frame system.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ports/RegionalAdsSdk.h"

namespace blob {

class RegionalAdsSdkPump final : public FrameSystem {
public:
    void OnUpdate() override { RegionalAdsSdk::Current().Pump(Time::UnscaledTimeD()); }
};

}  // namespace blob
