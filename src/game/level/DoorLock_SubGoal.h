#pragma once
// A lock of the sub-goal mode: a second look (body, number, animation, physics body) and
// display, used when SubGoal is on; opening it announces the value the launcher hands out
// next (OnDoorLockOpen).
#include "game/level/DoorLock.h"

class DoorLock_SubGoal : public DoorLock {
public:
    void Unlock(const std::vector<BlobSplashParticle*>& blobSplashParticles) override;

    // --- authored
    blob::MeshRenderer* m_SubLockBody = nullptr;
    WorldText* m_SubText = nullptr;
    LockAnimator* m_SubAnimator = nullptr;
    blob::Rigidbody3D* m_SubPhysicsBody = nullptr;
    blob::Node* m_MainLockDisplay = nullptr;
    blob::Node* m_SubLockDisplay = nullptr;

protected:
    void OnCreate() override;
    void Start() override;
};
