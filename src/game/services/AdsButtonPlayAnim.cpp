/*
 * Draws attention to one of two buttons after a stretch without merges. Update adds up time: from
 * totalCount1 the first animator pulses, and from totalCount2 the second takes over while the
 * first goes idle. A merge, reported by the blob manager's event, sets the clock back and rests
 * both.
 */
#include "game/services/AdsButtonPlayAnim.h"

#include "engine/core/Time.h"
#include "game/blobs/BlobManager.h"
#include "game/services/PulseAnimator.h"

using namespace blob;

void AdsButtonPlayAnim::OnEnable() {
    isStart = true;
    if (BlobManager* field = BlobManager::Instance()) {
        // Both handlers hang on the same event, so each merge calls the two of them; their tokens
        // are kept for removal in OnDisable.
        stop1 = field->OnBlobsMerged_PlayAnim().Add([this] { StopAnim1(); });
        stop2 = field->OnBlobsMerged_PlayAnim().Add([this] { StopAnim2(); });
    }
}

void AdsButtonPlayAnim::OnDisable() {
    isStart = false;
    if (BlobManager* field = BlobManager::Instance()) {
        // The handlers capture this object and must not stay on the event once it is disabled.
        field->OnBlobsMerged_PlayAnim().Remove(stop1);
        field->OnBlobsMerged_PlayAnim().Remove(stop2);
    }
    stop1 = stop2 = 0;
}

void AdsButtonPlayAnim::Update() {
    if (!isStart) return;
    countTime += Time::DeltaTime();
    // Below totalCount1 neither branch runs, so the animators stay as they were left.
    if (countTime >= totalCount1 && countTime < totalCount2) {
        if (animator2) animator2->Play(PulseAnimator::IDLE);
        if (animator1) {
            animator1->SetEnabled(true);
            animator1->Play(PulseAnimator::PULSE);
        }
    } else if (countTime >= totalCount2) {
        if (animator1) animator1->Play(PulseAnimator::IDLE);
        if (animator2) {
            animator2->SetEnabled(true);
            animator2->Play(PulseAnimator::PULSE);
        }
    }
}

// Clears the shared clock as StopAnim2 does, but rests only its own animator.
void AdsButtonPlayAnim::StopAnim1() {
    countTime = 0;
    if (animator1) animator1->Play(PulseAnimator::IDLE);
}

void AdsButtonPlayAnim::StopAnim2() {
    countTime = 0;
    if (animator2) animator2->Play(PulseAnimator::IDLE);
}
