#include "game/level/DoorLock_SubGoal.h"

#include "game/services/RemoteConfigLoader.h"

void DoorLock_SubGoal::OnCreate() {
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
    // Outside the channel with the reward panel, opening just hands the next blob's value on.
    DoorLock::Unlock(blobSplashParticles);
    OnDoorLockOpen().Raise(size - 2, GetNode().Position());
}
