/*
 * Measures a new level instance, then shifts it to follow its living predecessor.
 */
#include "framework/LevelPositioner.h"

#include "framework/DoublePointIntervalComponent.h"

namespace Hypercasual::Core {

DoublePointInterval LevelPositioner::IntervalOf(blob::Node* instance) {
    if (auto* c = instance->GetComponent<DoublePointIntervalComponent>()) return c->Interval();
    return DoublePointInterval(instance);
}

blob::Vector3 LevelPositioner::Place(PlacementData& data) {
    data.placed = IntervalOf(data.instance);
    // With the previous ending at z = 10 and a pivot 2 past the beginning, the instance lands at z
    // = 12.
    if (data.previous && data.previous->IsAlive())
        data.instance->SetPosition(data.previous->EndingPosition() + data.placed.VectorFromBeginningToPivot());
    return data.instance->Position();
}

}  // namespace Hypercasual::Core
