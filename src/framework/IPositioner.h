#pragma once
// Places a new instance relative to the previous one.
#include "engine/core/Math.h"
#include "framework/DoublePointInterval.h"
#include "framework/IGenerator.h"

namespace Hypercasual::Core {

struct PlacementData {
    IGenerator* generator = nullptr;
    blob::Node* instance = nullptr;
    const DoublePointInterval* previous = nullptr;  // null for the first instance
    DoublePointInterval placed;                      // set by Place: the new instance's interval
};

class IPositioner {
public:
    virtual ~IPositioner() = default;
    virtual void Initialize(IGenerator* generator) = 0;
    // Moves data.instance into place, fills data.placed and returns the world position.
    virtual blob::Vector3 Place(PlacementData& data) = 0;
};

}  // namespace Hypercasual::Core
