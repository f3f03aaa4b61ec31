/*
 * Passes placement to the positioner a subclass supplies, looked up again on each call.
 */
#pragma once
// A configuration asset holding a positioner; forwards to it.
#include <memory>

#include "framework/IPositioner.h"

namespace Hypercasual::Core {

class PositionerAdapter : public IPositioner {
public:
    void Initialize(IGenerator* generator) override {
        if (IPositioner* p = Held()) p->Initialize(generator);
    }
    blob::Vector3 Place(PlacementData& data) override {
        if (IPositioner* p = Held()) return p->Place(data);
        // With nothing held the instance stays put, yet its interval is still recorded for the
        // caller.
        data.placed = DoublePointInterval(data.instance);
        return data.instance ? data.instance->Position() : blob::Vector3(0);
    }

protected:
    // May return null; both callers check.
    virtual IPositioner* Held() = 0;
};

}  // namespace Hypercasual::Core
