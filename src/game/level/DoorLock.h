#pragma once
// One door lock of a finish gate: opened by a merge one step below its size (classic), or
// filled by the points of every merge (new levels). Its opening throws its pieces away.
//
// Classic locks remember being opened under PrefKey(), so a stage built again after a
// restart comes without them. The field manager calls Unlock / AddPoints; the gate reads
// IsOpened.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/level/RangeFloat.h"

class BlobComputer;
class BlobSplashParticle;
class SplashDrops;
class LockAnimator;
class WorldText;
class Wobble;
namespace blob {
class MeshRenderer;
class Rigidbody3D;
}  // namespace blob

class DoorLock : public blob::Component {
public:
    std::int32_t Size() const { return size; }
    void SetSize(std::int32_t s) { size = s; }
    bool IsOpened() const { return isOpened; }
    void SetIsOpened(bool v) { isOpened = v; }
    blob::MeshRenderer* LockBody() const { return m_lockBody; }
    void SetLockBody(blob::MeshRenderer* r) { m_lockBody = r; }
    WorldText* Text() const { return m_text; }
    void SetText(WorldText* t) { m_text = t; }
    blob::Rigidbody3D* RigidBody() const { return m_rigidBody; }
    void SetRigidBody(blob::Rigidbody3D* b) { m_rigidBody = b; }
    LockAnimator* Animator() const { return m_animator; }
    void SetAnimator(LockAnimator* a) { m_animator = a; }

    // Classic: the merge's droplets fly into the lock, then it opens.
    virtual void Unlock(const std::vector<BlobSplashParticle*>& blobSplashParticles);
    // New levels: the merge's droplets fill the lock toward its threshold.
    void AddPoints(const std::vector<BlobSplashParticle*>& blobSplashParticles, BlobComputer* blob);
    // "125" for stage 12, size 5 (classic); "Lock7" for level 7 (new levels).
    std::string PrefKey() const;

    // Raised by the sub-goal lock when it opens: (value, lock position).
    static blob::Event<std::int32_t, blob::Vector3>& OnDoorLockOpen();

    float PointToOpenLock() const { return pointToOpenLock; }
    float PointsPerMerge() const { return pointsPerMerge; }
    float CurrentPoints() const { return currentPoints; }
    float Fill() const { return fill; }

    // --- authored
    blob::MeshRenderer* lockBody = nullptr;
    WorldText* text = nullptr;
    std::int32_t size = 1;
    RangeFloat scaleRange{0.6f, 1.6f};
    std::int32_t startScore = 100;
    std::int32_t scoreIncrement = 15;

    // --- state
    float pointToOpenLock = 0;
    float currentPoints = 0;
    float pointsPerMerge = 0;
    bool isOpened = false;
    float fill = 0;
    Wobble* wobble = nullptr;

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;

    // The pieces fly: the body is let go with a kick up and toward the player and a spin.
    void PlayOpenEffect(LockAnimator* animator);

private:
    blob::Routine UnlockRoutine(SplashDrops drops);
    static constexpr int LOCKS_OPENING_AT_ONCE = 4;
    void PrewarmRoutineFrames();
    blob::Routine AddPointsRoutine(std::vector<BlobSplashParticle*> drops, std::int32_t blobSize);
    blob::Routine DestroyLater(float seconds);

    blob::MeshRenderer* m_lockBody = nullptr;
    WorldText* m_text = nullptr;
    blob::Rigidbody3D* m_rigidBody = nullptr;
    LockAnimator* m_animator = nullptr;
    std::vector<blob::Rigidbody3D*> m_pieces;  // the opening's, reused
};
