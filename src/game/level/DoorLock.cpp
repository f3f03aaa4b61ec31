#include "game/level/DoorLock.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/ObjectPool.h"
#include "engine/core/SharedCount.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/level/LevelController.h"
#include "game/level/LockAnimator.h"
#include "game/level/Wobble.h"
#include "game/level/WorldText.h"
#include "game/services/HapticManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/SoundManager.h"

using namespace blob;
using Hypercasual::Core::LevelManager;
using Hypercasual::Core::ScoreManager;

namespace {

constexpr float LOCK_DROPS_DELAY = 0.39f;    // the merge's splash shows before the drops fly
constexpr double LOCK_DROPS_GIVE_UP = 3.0;  // a drop's whole life
constexpr float LOCK_DESTROY_DELAY = 3.0f;   // the pieces are out of sight by then
constexpr float LOCK_TORQUE_IMPULSE = 6.0f;
const Vector3 LOCK_FORCE_IMPULSE{0, 7, -2};  // up and toward the player

bool LockNewLevels() { return RemoteConfigLoader::AbTestConfig().NewLevels; }
std::int32_t LockLevel() { return LevelManager::Instance() ? LevelManager::Instance()->Level() : 1; }

void LockVibrate(HapticType type) {
    if (HapticManager* h = HapticManager::Instance()) h->Vibrate(type);
}

}  // namespace

Event<std::int32_t, Vector3>& DoorLock::OnDoorLockOpen() {
    static Event<std::int32_t, Vector3> e;
    return e;
}

std::string DoorLock::PrefKey() const {
    if (LockNewLevels()) return "Lock" + std::to_string(LockLevel());
    const std::int32_t stage = LevelController::Instance() ? LevelController::Instance()->CurrentStage() : 1;
    return std::to_string(stage) + std::to_string(size);
}

// ---------------------------------------------------------------- set-up

// As the field's: frames for locks opening close together, left in the routine frame
// pool by routines made at once and dropped unstarted. Once a run.
void DoorLock::PrewarmRoutineFrames() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::vector<BlobSplashParticle*> none;
    std::vector<Routine> warm;
    warm.reserve(LOCKS_OPENING_AT_ONCE);
    for (int i = 0; i < LOCKS_OPENING_AT_ONCE; ++i) warm.push_back(UnlockRoutine(SplashDrops(none)));
}

void DoorLock::OnCreate() {
    m_rigidBody = GetComponentInChildren<Rigidbody3D>(true);
    m_animator = GetComponentInChildren<LockAnimator>(true);
    m_lockBody = lockBody;
    m_text = text;
    // What the opening needs, made with the stage rather than at the merge that opens it:
    // the pieces it throws and the life token of the node its pop tweens.
    GetNode().GetComponentsInChildren(m_pieces, true);
    if (m_animator) m_animator->GetNode().LifeToken();
}

void DoorLock::Start() {
    PrewarmRoutineFrames();
    if (BlobColorUtility* colours = BlobColorUtility::Instance()) {
        if (m_lockBody) m_lockBody->SetSharedMaterial(colours->GetBaseMaterial(std::max(0, size - 1)));
        if (m_text) m_text->SetText(colours->GetText1(size));
    }
    const bool newLevels = LockNewLevels();
    if (!newLevels) {
        // Bigger numbers, bigger padlocks: the size reads at a glance.
        GetNode().SetLocalScale(LerpF(scaleRange.Min, scaleRange.Max, Clamp01(static_cast<float>(size) / 11.0f)));
        if (Prefs::GetInt(PrefKey(), 0) == 1) {
            // Opened in an earlier run of this stage.
            GetScene().Destroy(NodePtr());
            return;
        }
    }
    const auto& ab = RemoteConfigLoader::AbTestConfig();
    const float t = ab.NewLevelsTransitionLevelCount > 0
                        ? Clamp01(static_cast<float>(LockLevel()) / static_cast<float>(ab.NewLevelsTransitionLevelCount))
                        : 1.0f;
    const float mergesToOpen = LerpF(static_cast<float>(ab.NewLevelsMinMergeCount),
                                     static_cast<float>(ab.NewLevelsMaxMergeCount), t);
    pointToOpenLock = static_cast<float>(startScore + scoreIncrement * (LockLevel() - 1));
    pointsPerMerge = mergesToOpen > 0 ? pointToOpenLock / mergesToOpen : pointToOpenLock;
    if (newLevels && m_text) m_text->SetEnabled(false);
    wobble = GetComponent<Wobble>();
    if (!newLevels) SetUpdateEnabled(false);
}

void DoorLock::Update() {
    if (isOpened || currentPoints < pointToOpenLock) return;
    isOpened = true;
    Prefs::SetInt(PrefKey(), 1);
    PlayOpenEffect(GetComponent<LockAnimator>());
}

// ---------------------------------------------------------------- classic

void DoorLock::Unlock(const std::vector<BlobSplashParticle*>& blobSplashParticles) {
    if (BlobSpawner* spawner = BlobSpawner::Instance()) spawner->SetBlobsSpawnCount(0);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundClipType::Unlock);
    StartRoutine(UnlockRoutine(SplashDrops(blobSplashParticles)));
}

Routine DoorLock::UnlockRoutine(SplashDrops drops) {
    if (isOpened) co_return;
    isOpened = true;
    Prefs::SetInt(PrefKey(), 1);
    co_await WaitSeconds(LOCK_DROPS_DELAY);
    // Counted apart from this routine: a drop may land after the lock is gone.
    SharedCount arrived;
    const Vector3 target = GetNode().Position();
    for (BlobSplashParticle* drop : drops) {
        if (!drop) {
            arrived.Share().Add();
            continue;
        }
        drop->MoveToTarget(target, [drop, landed = arrived.Share()] {
            ObjectPool::Get().Despawn(drop);
            LockVibrate(HapticType::LightImpact);
            landed.Add();
        });
    }
    // Only trivially destructible captures in the awaited condition: this compiler destroys
    // the temporaries of a co_await expression twice.
    // A drop that goes back to the pool on its own never lands: its life caps the wait.
    const SharedCount* count = &arrived;
    const double giveUp = Time::GameTimeD() + LOCK_DROPS_GIVE_UP;
    co_await WaitUntil([count, n = drops.size(), giveUp] { return count->Value() >= n || Time::GameTimeD() >= giveUp; });
    PlayOpenEffect(m_animator);
}

// ---------------------------------------------------------------- new levels

void DoorLock::AddPoints(const std::vector<BlobSplashParticle*>& blobSplashParticles, BlobComputer* blob) {
    StartRoutine(AddPointsRoutine(blobSplashParticles, blob ? blob->Size() : 0));
}

Routine DoorLock::AddPointsRoutine(std::vector<BlobSplashParticle*> drops, std::int32_t blobSize) {
    co_await WaitSeconds(LOCK_DROPS_DELAY);
    if (drops.empty()) co_return;  // nothing to carry the points
    const float n = static_cast<float>(drops.size());
    const float scorePerParticle = pointsPerMerge / n;
    const float deltaFill = pointToOpenLock > 0 ? scorePerParticle / pointToOpenLock : 0.0f;
    const float deltaWobble = 1.0f / n;
    const Vector3 target = GetNode().Position();
    Weak<DoorLock> self(this);
    for (BlobSplashParticle* drop : drops) {
        if (!drop) continue;
        drop->MoveToTarget(target, [drop, self, scorePerParticle, deltaFill, deltaWobble] {
            ObjectPool::Get().Despawn(drop);
            LockVibrate(HapticType::LightImpact);
            DoorLock* lock = self.Get();
            if (!lock) return;
            lock->currentPoints += scorePerParticle;
            lock->fill += deltaFill;
            if (lock->wobble) {
                lock->wobble->SetFill(lock->fill);
                lock->wobble->AddWobble(deltaWobble);
            }
        });
    }
    if (RemoteConfigLoader::AbTestConfig().Leaderboard)
        if (ScoreManager* score = ScoreManager::Instance())
            score->SetScore(score->Score() + static_cast<std::int32_t>(std::lround(std::pow(2.0, blobSize))));
}

// ---------------------------------------------------------------- opening

void DoorLock::PlayOpenEffect(LockAnimator* animator) {
    LockVibrate(HapticType::HeavyImpact);
    if (animator) animator->Play(LockAnimator::DOOR_LOCK_OPEN);
    if (m_rigidBody) {
        m_rigidBody->SetIsKinematic(false);
        m_rigidBody->AddTorque(Random::Shared().OnUnitSphere() * LOCK_TORQUE_IMPULSE, ForceMode3D::Impulse);
        m_rigidBody->AddForce(LOCK_FORCE_IMPULSE, ForceMode3D::Impulse);
    }
    // The other pieces (the shackle) break off on their own paths.
    m_pieces.clear();
    GetNode().GetComponentsInChildren(m_pieces, true);
    for (Rigidbody3D* piece : m_pieces) {
        if (piece == m_rigidBody || !piece->IsKinematic()) continue;
        piece->SetIsKinematic(false);
        const Vector2 side = Random::Shared().InsideUnitCircle();
        piece->AddTorque(Random::Shared().OnUnitSphere() * LOCK_TORQUE_IMPULSE, ForceMode3D::Impulse);
        piece->AddForce(Vector3(side.x * 3, 8, -2.5f) * piece->Mass(), ForceMode3D::Impulse);
    }
    StartRoutine(DestroyLater(LOCK_DESTROY_DELAY));
}

Routine DoorLock::DestroyLater(float seconds) {
    co_await WaitSeconds(seconds);
    GetScene().Destroy(NodePtr());
}
