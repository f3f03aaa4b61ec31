#pragma once
// The little animations of a lock, by state name ("DoorLockOpen": a pop before it flies).
#include <string_view>

#include "engine/core/Component.h"

class LockAnimator : public blob::Component {
public:
    static constexpr std::string_view DOOR_LOCK_OPEN = "DoorLockOpen";

    // Unknown states are logged and ignored.
    void Play(std::string_view state);
    std::string_view LastState() const { return lastState; }

private:
    std::string_view lastState;
};
