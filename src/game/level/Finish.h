#pragma once
// The finish gate of a stage: two leaves and the door locks below it. When every lock is
// open it waits for quiet, swings open and hands the field over to the next stage.
//
// Under NewLevels the gate keeps only its largest lock and reports the win itself, opening
// once the player has closed the win screen.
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
    bool AllOpened() const { return allOpened; }
    bool IsWinning() const { return winning; }

    // Whether a merge combo is running. The combo logic installs its reader; until then
    // there is none to wait for.
    using ComboQuery = bool (*)();
    static void SetComboQuery(ComboQuery q) { s_comboInProgress = q; }

    // --- authored
    blob::Node* PartL = nullptr;
    blob::Node* PartR = nullptr;
    float openDuration = 0.5f;
    float winDelay = 3;

protected:
    void Start() override;
    void Update() override;

    std::vector<blob::Weak<DoorLock>> doorLocks;
    bool allOpened = false;

private:
    void KeepLargestLock();
    bool EveryLockOpen() const;
    blob::Routine Win();

    bool winning = false;
    static inline ComboQuery s_comboInProgress = nullptr;
};
