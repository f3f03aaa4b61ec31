/*
 * Switches a node between a looping scale tween and rest. A change of state kills the running
 * tween and returns to the scale captured in OnCreate, so a new beat does not build on a
 * half-grown size.
 */
#include "game/services/PulseAnimator.h"

#include "engine/tween/Tweens.h"

using namespace blob;

void PulseAnimator::OnCreate() { restScale = GetNode().LocalScale(); }

void PulseAnimator::OnDisable() {
    // An object that is hidden rests; shown again it starts from Idle.
    if (beat.IsActive()) beat.Kill();
    GetNode().SetLocalScale(restScale);
    state = IDLE;
}

void PulseAnimator::Play(std::string_view next) {
    if (next == state) return;
    state = std::string(next);
    if (beat.IsActive()) beat.Kill();
    GetNode().SetLocalScale(restScale);
    if (state != PULSE) return;
    // Each direction takes half of beatSeconds: with the defaults, 0.3 s up to 1.12 times the rest
    // scale and 0.3 s back.
    beat = Tweens::Scale(NodePtr(), restScale * beatScale, beatSeconds * 0.5f)
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, LoopType::Yoyo)
               .SetUpdate(true)
               .SetTarget(NodePtr());
}
