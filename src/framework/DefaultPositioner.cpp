/*
 * Picks a start point for the piece and moves its pivot so that its Beginning lands there.
 */
#include "framework/DefaultPositioner.h"

#include "framework/DefaultGenerator.h"
#include "framework/LevelPositioner.h"

namespace Hypercasual::Core {

// A generator of another type leaves this null, and the start then falls back to the origin.
void DefaultPositioner::Initialize(IGenerator* g) { generator = dynamic_cast<DefaultGenerator*>(g); }

blob::Vector3 DefaultPositioner::Place(PlacementData& data) {
    data.placed = LevelPositioner::IntervalOf(data.instance);
    blob::Vector3 start;
    if (!data.previous) start = generator ? generator->GetNode().Position() : blob::Vector3(0);
    else if (!data.previous->IsAlive()) start = generator ? generator->EndPoint()->Position() : blob::Vector3(0);
    else start = data.previous->EndingPosition();
    // With the start at z = 20 and a pivot 5 beyond the Beginning, the piece goes to z = 25.
    data.instance->SetPosition(start + data.placed.VectorFromBeginningToPivot());
    return data.instance->Position();
}

}  // namespace Hypercasual::Core
