#pragma once
// The finish gate of a stage: two leaves and the door locks below it. When every lock is
// open it waits for quiet, swings open and hands the field over to the next stage.
//
// Interface used by the field manager; the owner of this file adds the rest.
#include <vector>

#include "engine/core/Component.h"

class DoorLock;

class Finish : public blob::Component {
public:
    // The gate's locks in hierarchy order; an entry may since have been destroyed, so
    // readers go through blob::Weak.
    std::vector<blob::Weak<DoorLock>>& DoorLocks() { return doorLocks; }
    // Swings both leaves open.
    void Open();

protected:
    std::vector<blob::Weak<DoorLock>> doorLocks;
};
