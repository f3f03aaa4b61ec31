#pragma once
// Pumps the bound publisher SDK once per frame, after the frame's updates, so that its
// callbacks arrive on the main loop thread. Add it to the scene as a frame system.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ports/PublisherSdk.h"

namespace Hypercasual::Core {

class PublisherSdkPump final : public blob::FrameSystem {
public:
    void OnUpdate() override { PublisherSdk::Current().Pump(blob::Time::UnscaledTimeD()); }
};

}  // namespace Hypercasual::Core
