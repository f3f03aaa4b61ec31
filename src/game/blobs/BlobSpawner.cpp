#include "game/blobs/BlobSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/blobs/InputManager.h"
#include "game/blobs/ShellController.h"
#include "game/level/DoorLock.h"
#include "game/level/Finish.h"
#include "game/level/GameStateManager.h"
#include "game/level/MultiplierSpawner.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/SoundManager.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

// Index
//   life and input hooks - loading and following - moving - dropping
//   replacing the held blob - big blob from a lock - goal queries

namespace {
constexpr const char* LEVEL_UP_PLACEMENT = "level_up";

bool LevelIsPlaying() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsPlaying();
}
}  // namespace

// ---------------------------------------------------------------- life and input hooks

void BlobSpawner::OnCreate() {
    if (camera) yOffset = GetNode().Position().y - camera->Position().y;
    if (aimLine) aimLine->GetNode().SetActive(false);
}

void BlobSpawner::Start() {
    // Hooked up on the first frame, once every manager of the scene exists.
    if (InputManager* input = InputManager::Instance()) {
        startToken = input->OnInputStart.Add([this](Vector2 p) { OnInputStart(p); });
        moveToken = input->OnInputMove.Add([this](Vector2 d) { OnInputMove(d); });
        endToken = input->OnInputEnd.Add([this](Vector2 p) { OnInputEnd(p); });
    }
    if (LevelManager* levels = LevelManager::Instance()) levelInitToken = levels->OnLevelInit.Add([] {});
    if (BlobColorUtility* colors = BlobColorUtility::Instance()) {
        // The held blob's material follows the skin once the blob renderer draws it; the
        // aim line's tint is ours.
        skinToken = colors->OnChangeSkin.Add([this] {
            if (currentBlob) TintAimLine(AssociatedColor(currentBlob->Size() - 1));
        });
    }
    if (RemoteConfigLoader::AbTestConfig().SubGoal) {
        lockToken = DoorLock::OnDoorLockOpen().Add([this](std::int32_t size, Vector3 at) {
            StartRoutine(BigBlobArrival(size, at));
        });
    }
}

void BlobSpawner::OnDestroy() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputStart.Remove(startToken);
        input->OnInputMove.Remove(moveToken);
        input->OnInputEnd.Remove(endToken);
    }
    if (LevelManager* levels = LevelManager::Instance()) levels->OnLevelInit.Remove(levelInitToken);
    if (BlobColorUtility* colors = BlobColorUtility::Instance()) colors->OnChangeSkin.Remove(skinToken);
    if (lockToken) DoorLock::OnDoorLockOpen().Remove(lockToken);
    flight.Kill();
}

void BlobSpawner::OnInputStart(Vector2) {
    if (OriginAdsRect* ads = OriginAdsRect::Instance) ads->PushVisible(false, true);
}

// ---------------------------------------------------------------- loading and following

void BlobSpawner::Update() {
    if (!currentBlob && Time::GameTime() > nextSpawnTime && canSpawn && LastDropClear()) LoadBlob();
    if (currentBlob) {
        ClampX();
        UpdateCamera();
        ShowHeld();
    }
    if (camera) {
        Vector3 p = GetNode().Position();
        p.y = camera->Position().y + yOffset;
        GetNode().SetPosition(p);
    }
}

void BlobSpawner::LoadBlob() {
    m_canMove = true;
    std::int32_t size = 0;
    if (s_ads && s_ads->IsOppo() && s_ads->ConsumeDoubleSizeFlag()) {
        size = oppoSpawnSize;
        oppoSpawnSize = 0;
    }
    if (size < 1) size = Random::Shared().RangeInclusive(1, std::max(1, blobMaxSize));
    currentBlob = TakeBlob(size);
    if (!currentBlob) return;
    ShowAimLine(true);
    TintAimLine(AssociatedColor(size - 1));
    OnBlobSpawn.Raise(currentBlob);
}

BlobComputer* BlobSpawner::TakeBlob(std::int32_t size) {
    if (!blobTemplate) return nullptr;
    auto* b = ObjectPool::Get().Spawn<BlobComputer>(*blobTemplate, GetNode().Position(), Quaternion(1, 0, 0, 0), NodePtr());
    if (!b) return nullptr;
    // A pooled blob keeps its flags from its last use.
    b->SetSize(size);
    b->SetCanMerge(false);
    b->SetIsConnectible(true);
    b->CustomStart();
    return b;
}

void BlobSpawner::ShowHeld() {
    if (!currentBlob) return;
    if (currentBlob->GetNode().ActiveSelf() != canSpawn) currentBlob->GetNode().SetActive(canSpawn);
    ShowAimLine(canSpawn);
}

void BlobSpawner::ShowAimLine(bool visible) {
    aimVisible = visible;
    if (aimLine && aimLine->GetNode().ActiveSelf() != visible) aimLine->GetNode().SetActive(visible);
}

void BlobSpawner::TintAimLine(const Color& c) {
    if (!aimLine) return;
    aimLine->SetColor(c);
    if (Material* m = aimLine->GetMaterial()) m->SetColor("_BaseColor", c);
}

Color BlobSpawner::AssociatedColor(std::int32_t index) const {
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    return colors ? colors->GetAssociatedColor(index) : Color::White();
}

float BlobSpawner::HeldRadius() const { return currentBlob ? currentBlob->Radius() : 0.0f; }

void BlobSpawner::ClampX() {
    // A blob wider than the travel sits in the middle rather than jumping between ends.
    const float r = HeldRadius();
    const float lo = r - maxX, hi = maxX - r;
    Vector3 p = GetNode().Position();
    p.x = lo > hi ? 0.0f : std::clamp(p.x, lo, hi);
    GetNode().SetPosition(p);
}

void BlobSpawner::UpdateCamera() {
    if (!rotate || !camera) return;
    const float t = InverseLerp(-maxX, maxX, GetNode().Position().x);
    camera->SetLocalRotation(EulerDegrees(0, LerpF(-angle, angle, t), 0));
    Vector3 p = camera->LocalPosition();
    p.x = LerpF(-xOffset, xOffset, t);
    camera->SetLocalPosition(p);
}

// Rings dropped into each other stay threaded for good. When the physics runs slower than
// the clock (a slow device, more steps needed than the frame allows), the last drop may
// still hang under the launcher when the cooldown ends; the next blob waits until it has
// fallen clear of the largest blob that could load, or at most LOAD_WAIT_CAP seconds.
bool BlobSpawner::LastDropClear() const {
    const BlobComputer* last = lastDropped.Get();
    if (!last || last == currentBlob || !last->IsActive() || !last->GetNode().ActiveInHierarchy()) return true;
    if (Time::GameTime() > nextSpawnTime + LOAD_WAIT_CAP) return true;
    const float grow = std::pow(std::sqrt(BlobComputer::SCALER), static_cast<float>(std::max(blobMaxSize - last->Size(), 0)));
    const float reach = last->Radius() * (1.0f + grow) + LOAD_CLEARANCE;
    const Vector3 d = last->GetNode().Position() - GetNode().Position();
    return d.x * d.x + d.y * d.y > reach * reach;
}

// ---------------------------------------------------------------- moving

void BlobSpawner::OnInputMove(Vector2 delta) {
    if (!LevelIsPlaying() || !m_canMove) return;
    if (RemoteConfigLoader::AbTestConfig().UseAlternativeControl) {
        currentAngle = std::clamp(currentAngle + delta.x * angleInputScale, -maxAngle, maxAngle);
        if (aimLine) aimLine->GetNode().SetLocalRotation(EulerDegrees(0, 0, currentAngle));
        return;
    }
    Vector3 p = GetNode().Position();
    p.x += delta.x * inputScale;
    GetNode().SetPosition(p);
    ClampX();
    UpdateCamera();
}

// ---------------------------------------------------------------- dropping

void BlobSpawner::OnInputEnd(Vector2) {
    ShowHeld();
    if (!currentBlob || !LevelIsPlaying() || !canSpawn || !canDrop) return;
    Drop();
}

// A held blob's bodies last took their nodes' places at the previous physics step, and the
// launcher has moved since (input comes after the steps): let go from where it is seen, or
// the blob would drop where it was a frame or more ago.
void BlobSpawner::PlaceBodiesAtNodes(BlobComputer* b) {
    for (BlobParticle* p : b->BlobParticles()) {
        const Vector3 at = p->GetNode().Position();
        p->Rigidbody()->SetPosition({at.x, at.y});
    }
}

void BlobSpawner::Drop() {
    nextSpawnTime = Time::GameTime() + cooldown;
    BlobComputer* b = currentBlob;
    PlaceBodiesAtNodes(b);
    b->Activate();
    b->GetNode().SetParent(nullptr, true);
    Vector2 force(0, -downForce);
    if (RemoteConfigLoader::AbTestConfig().UseAlternativeControl && aimLine) {
        const Vector3 up = aimLine->GetNode().Up();
        force = -Vector2(up.x, up.y) * downForce;
    }
    b->AddForce(force, ForceMode2D::Force, downDuration);

    const std::int32_t size = b->Size();
    lastDropped.Reset(b);
    currentBlob = nullptr;
    ShowAimLine(false);
    SpawningRainbowBlob = false;
    m_canMove = false;
    ++blobsSpawnCount;
    ++Level_ShootCount;
    ++dropCount;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundClipType::BlobDrop);
    AdAfterDrop(size);
}

void BlobSpawner::AdAfterDrop(std::int32_t s) {
    if (!s_ads || !RemoteConfigLoader::AdConditionConfig().ShowFSAfterBlobDrop) return;
    if (!s_ads->IsOppo()) {
        if (s_ads->IsDue(LEVEL_UP_PLACEMENT, blobsSpawnCount)) s_ads->Open(LEVEL_UP_PLACEMENT);
        return;
    }
    if (!IsGoalInLast() || !s_ads->IsDue(LEVEL_UP_PLACEMENT, blobsSpawnCount)) return;
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    const std::string text = colors ? colors->GetText(s + 2) : std::to_string(s + 2);
    s_ads->ShowGoalPanel(text, 2, [this, s] {
        oppoSpawnSize = s + 2;
        UpgradeSpawnedBlob(2);
    });
}

// ---------------------------------------------------------------- replacing the held blob

void BlobSpawner::HideCurrentBlob() {
    if (!currentBlob) return;
    BlobComputer* b = currentBlob;
    currentBlob = nullptr;
    b->GetNode().SetActive(true);
    b->Activate();
    b->GetNode().SetParent(nullptr, true);
    if (BlobManager* manager = BlobManager::Instance()) manager->RemoveBlob(b);
    ObjectPool::Get().Despawn(b);
}

void BlobSpawner::ReplaceHeld(std::int32_t size, const Color& tint) {
    HideCurrentBlob();
    currentBlob = TakeBlob(size);
    if (!currentBlob) return;
    ShowAimLine(true);
    TintAimLine(tint);
}

void BlobSpawner::UpgradeSpawnedBlob(std::int32_t upgradeSize) {
    if (!currentBlob) return;
    const std::int32_t size = currentBlob->Size() + upgradeSize;
    ReplaceHeld(size, AssociatedColor(size - 1));
}

void BlobSpawner::Shrink() {
    if (!currentBlob) return;
    const std::int32_t size = std::max(currentBlob->Size() - 1, 1);
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    const MaterialRef material = colors ? colors->GetMaterial(size - 1) : nullptr;
    ReplaceHeld(size, material ? material->GetColor("_BaseColor") : AssociatedColor(size - 1));
}

void BlobSpawner::SpawnRaibowBlob() {
    HideCurrentBlob();
    if (auto* gates = GetScene().FindObjectOfType<MultiplierSpawner>()) gates->ResetCounter();
    SpawningRainbowBlob = true;
    if (!rainbowBlobTemplate) return;
    // Lent by the pool like every other blob, so that a merged rainbow goes back to it
    // (one made fresh was destroyed after its merge and left its particle container).
    currentBlob = ObjectPool::Get().Spawn<BlobComputer>(*rainbowBlobTemplate, GetNode().Position(),
                                                        Quaternion(1, 0, 0, 0), NodePtr());
    if (!currentBlob) return;
    // The pool clears the flag when it takes a blob back, so its spawn hooks saw an
    // ordinary blob: no fur shells on a rainbow.
    currentBlob->SetIsRainbowBlob1(true);
    if (auto* shells = currentBlob->GetComponent<ShellController>()) shells->SetEnabled(false);
    currentBlob->SetCanMerge(false);
    currentBlob->SetIsConnectible(true);
    currentBlob->CustomStart();
    ShowAimLine(true);
    TintAimLine(AssociatedColor(currentBlob->Size() - 1));
    OnBlobSpawn.Raise(currentBlob);
}

// ---------------------------------------------------------------- big blob from a lock

Routine BlobSpawner::BigBlobArrival(std::int32_t size, Vector3 from) {
    co_await WaitSeconds(1.0f);
    canDrop = false;
    HideCurrentBlob();
    if (auto* gates = GetScene().FindObjectOfType<MultiplierSpawner>()) gates->ResetCounter();
    GameStateManager* state = GameStateManager::Instance();
    if (state) state->SetIsRVInProgress(true);
    m_canMove = false;

    currentBlob = TakeBlob(std::max(size, 1));
    if (currentBlob) {
        currentBlob->GetNode().SetPosition(from);
        ShowAimLine(false);
        TintAimLine(AssociatedColor(currentBlob->Size() - 1));
        flight.Kill();
        flight = Tweens::Move(&currentBlob->GetNode(), GetNode().Position(), 1.0f).SetTarget(this);
    }
    co_await WaitSeconds(1.0f);
    if (currentBlob) currentBlob->GetNode().SetLocalPosition(Vector3(0));
    ShowAimLine(true);
    m_canMove = true;
    canDrop = true;
    if ((state = GameStateManager::Instance())) state->SetIsRVInProgress(false);
}

// ---------------------------------------------------------------- goal queries

bool BlobSpawner::IsGoalInLast() const {
    const BlobManager* manager = BlobManager::Instance();
    if (!manager || !manager->finish) return false;
    int closed = 0;
    for (const Weak<DoorLock>& lock : manager->finish->DoorLocks())
        if (lock && !lock->IsOpened()) ++closed;
    return closed == 1;
}

std::int32_t BlobSpawner::GetBigBlobGoal() const {
    const BlobManager* manager = BlobManager::Instance();
    if (!manager || !manager->finish || manager->finish->DoorLocks().empty()) return 0;
    auto& locks = manager->finish->DoorLocks();
    const DoorLock* best = nullptr;
    std::int32_t largest = 1;
    for (auto it = locks.rbegin(); it != locks.rend(); ++it) {
        const DoorLock* lock = it->Get();
        if (!lock || lock->IsOpened()) continue;
        // Strictly larger only: among equal sizes the later one in the list wins.
        if (lock->Size() > largest) {
            largest = lock->Size();
            best = lock;
        }
    }
    if (!best) best = locks.front().Get();
    return best ? best->Size() : 0;
}
