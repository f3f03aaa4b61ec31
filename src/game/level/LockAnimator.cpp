/*
 * Maps a state name to a scale punch, keeping the constant's view so lastState never dangles on
 * the caller's string.
 */
#include "game/level/LockAnimator.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace blob;

void LockAnimator::Play(std::string_view state) {
    if (state != DOOR_LOCK_OPEN) {
        Log::Warn("LockAnimator on '{}': no state '{}'", GetNode().Name(), state);
        return;
    }
    lastState = DOOR_LOCK_OPEN;
    Tweens::PunchScale(NodePtr(), Vector3(0.35f), 0.4f, 6, 0.6f);
}
