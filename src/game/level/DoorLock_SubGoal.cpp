/*
 * Runs a lock with two authored looks: the SubGoal setting picks which look and display are in
 * use, while opening itself is left to DoorLock. Unlock reports the target, lets the base class
 * open the lock, then raises OnDoorLockOpen. With the reward panel in use and another lock still
 * closed, it also schedules that panel.
 */
#include "game/level/DoorLock_SubGoal.h"

#include "engine/tween/Tweens.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobManager.h"
#include "game/level/Finish.h"
#include "game/level/LevelController.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/TjDataManager.h"
#include "game/ui/SubGoalFinishPanel.h"

namespace {
constexpr float GOAL_PANEL_DELAY = 2.5f;  // real seconds after the unlock

// False as well when there is no field or gate, which keeps the panel away. Entries whose lock is
// gone are skipped and so count as open.
bool SomeLockStillClosed() {
    BlobManager* field = BlobManager::Instance();
    if (!field || !field->finish) return false;
    for (const blob::Weak<DoorLock>& lock : field->finish->DoorLocks())
        if (lock && !lock->IsOpened()) return true;
    return false;
}
}  // namespace

void DoorLock_SubGoal::OnCreate() {
    // The base goes first, so the setters below have the last word on which parts the lock uses.
    DoorLock::OnCreate();
    if (!RemoteConfigLoader::AbTestConfig().SubGoal) return;
    SetLockBody(m_SubLockBody);
    SetText(m_SubText);
    SetRigidBody(m_SubPhysicsBody);
    SetAnimator(m_SubAnimator);
}

void DoorLock_SubGoal::Start() {
    DoorLock::Start();
    if (IsDestroyed()) return;
    const bool subGoal = RemoteConfigLoader::AbTestConfig().SubGoal;
    if (m_MainLockDisplay) m_MainLockDisplay->SetActive(!subGoal);
    if (m_SubLockDisplay) m_SubLockDisplay->SetActive(subGoal);
}

void DoorLock_SubGoal::Unlock(const std::vector<BlobSplashParticle*>& blobSplashParticles) {
    const LevelController* controller = LevelController::Instance();
    TjDataManager::self_level_target(std::to_string(controller ? controller->CurrentStage() : 0), std::to_string(size - 2));
    // Outside the channel with the reward panel, opening just hands the next blob's value on.
    const bool withPanel = OriginAdsRect::isOppo() && SubGoalFinishPanel::Instance;
    if (withPanel) SubGoalFinishPanel::hideUnlockAdsBtn().Raise();
    DoorLock::Unlock(blobSplashParticles);
    // A lock of size 5 announces 3, the same value as in the target report and the panel text.
    OnDoorLockOpen().Raise(size - 2, GetNode().Position());
    // The last lock to open gets no panel.
    if (!withPanel || !SomeLockStillClosed()) return;
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    const std::string goal = colors ? colors->GetText(size - 2) : std::to_string(size - 2);
    // Owned by the panel: this lock is thrown away after opening.
    blob::Tweens::DelayedCall(SubGoalFinishPanel::Instance, GOAL_PANEL_DELAY, [goal] {
        if (SubGoalFinishPanel::Instance) SubGoalFinishPanel::Instance->DisPlay(goal, 1, [] {});
    }, true);
}
