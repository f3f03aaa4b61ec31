#include "game/blobs/BlobManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SharedCount.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/PanelManager.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/ComboManager.h"
#include "game/level/DoorLock.h"
#include "game/level/Finish.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelController.h"
#include "game/services/HapticManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/SoundManager.h"
#include "game/services/TjDataManager.h"
#include "game/ui/MidTermProgressionPanel.h"
#include "ports/PublisherSdk.h"

using namespace blob;
using Hypercasual::Core::LevelManager;
using Hypercasual::Core::ScoreManager;

// Index
//   life - registration - merges and points - stage steps and the hand-over
//   camera - saving and restoring

namespace {
constexpr float POINTS_DELAY = 0.39f;
constexpr float RESTORED_SETTLE = 0.2f;
constexpr float HAND_OVER_REST = 3.0f;
constexpr float RESTORED_REST = 2.0f;
constexpr float LOST_BELOW = 40.0f;  // under the current stage's bottom
constexpr float LOST_ASIDE = 25.0f;  // beside the current stage's middle
constexpr std::size_t SAVE_RECORDS = 48;      // more blobs than a field holds
constexpr std::size_t SAVE_RECORD_ROOM = 128;  // positions: the ring of a large blob
constexpr std::size_t SAVE_TEXT_ROOM = 64 * 1024;  // the text of a full field
constexpr int ROUTINES_IN_FLIGHT = 8;              // merges whose points are on their way

const AbTestConfig& Ab() { return RemoteConfigLoader::AbTestConfig(); }

void SetTransition(bool on) {
    if (GameStateManager* state = GameStateManager::Instance()) state->SetIsTransitionInProgress(on);
}
bool InTransition() {
    const GameStateManager* state = GameStateManager::Instance();
    return state && state->IsTransitionInProgress();
}
bool RVInProgress() {
    const GameStateManager* state = GameStateManager::Instance();
    return state && state->IsRVInProgress();
}
bool Playing() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsPlaying();
}
// The frame saved positions are in: the current level object's, or the world's.
Node* LevelFrame() {
    const LevelController* controller = LevelController::Instance();
    return controller ? controller->CurrentLevel() : nullptr;
}
void ReleaseHold(const std::vector<BlobComputer*>& blobs) {
    for (BlobComputer* b : blobs) {
        b->SetIsConnectible(true);
        b->SetCanMerge(true);
    }
}
}  // namespace

// ---------------------------------------------------------------- life

void BlobManager::OnCreate() {
    blobs.reserve(256);
    // Records for the saves, made now: a field's count of blobs reaching a new high in play
    // then takes one of these.
    saveState.blobsInfo.reserve(SAVE_RECORDS);
    saveText.reserve(SAVE_TEXT_ROOM);
    spareInfos.resize(SAVE_RECORDS);
    for (BlobInfo& info : spareInfos) info.positions.reserve(SAVE_RECORD_ROOM);
    blobsCollisionHandler = GetComponent<BlobsCollisionHandler>();
    blobSpawner = BlobSpawner::Instance();
}

void BlobManager::Start() {
    PrewarmRoutineFrames();
    StartRoutine(StartUp());
}

// The routine frame pool keeps every frame it is given back: made all at once and dropped
// unstarted, these leave it frames for the points of a quick chain of merges. Once a run.
void BlobManager::PrewarmRoutineFrames() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::vector<BlobSplashParticle*> none;
    std::vector<Routine> warm;
    warm.reserve(ROUTINES_IN_FLIGHT);
    for (int i = 0; i < ROUTINES_IN_FLIGHT; ++i) warm.push_back(PointsRoutine(0, SplashDrops(none)));
}

void BlobManager::OnDestroy() {
    if (BlobColorUtility* colors = BlobColorUtility::Instance()) colors->OnChangeSkin.Remove(skinToken);
}

BlobsCollisionHandler* BlobManager::Handler() {
    if (!blobsCollisionHandler) blobsCollisionHandler = GetComponent<BlobsCollisionHandler>();
    return blobsCollisionHandler;
}

BlobSpawner* BlobManager::Spawner() {
    if (!blobSpawner) blobSpawner = BlobSpawner::Instance();
    return blobSpawner;
}

Routine BlobManager::StartUp() {
    if (BlobColorUtility* colors = BlobColorUtility::Instance()) {
        // The blob renderer refreshes its material from the palette on this; nothing to do
        // for the field itself until it draws.
        skinToken = colors->OnChangeSkin.Add([] {});
    }
    co_await EndOfFrame();
    FindFinish();
    UpdateLevelMaxPoints();
    started = true;
    if (Ab().SaveProgression) co_await Restore();
}

void BlobManager::Update() {
    DropLostBlobs();
    FollowCamera();
    CountSaveTime();
}

// ---------------------------------------------------------------- registration

void BlobManager::AddBlob(BlobComputer* blob) {
    blobs.push_back(blob);
    if (BlobsCollisionHandler* h = Handler()) h->AddBlob(blob);
    fieldChanged = true;
    onBlobsAmountChanged.Raise();
}

void BlobManager::RemoveBlob(BlobComputer* blob) {
    auto it = std::find(blobs.begin(), blobs.end(), blob);
    if (it != blobs.end()) {
        blobs.erase(it);
        fieldChanged = true;
    }
    if (BlobsCollisionHandler* h = Handler()) h->RemoveBlob(blob);
}

// ---------------------------------------------------------------- merges and points

void BlobManager::OnMerge(BlobComputer* kept, BlobComputer* absorbed, const std::vector<BlobSplashParticle*>& drops) {
    const std::int32_t s = kept->Size();
    fieldChanged = true;
    ++mergeCount;
    if (!Ab().NewLevels) {
        if (!OpenLock(s + 1, drops) && !Ab().LongLevels) StartRoutine(PointsRoutine(s, SplashDrops(drops)));
    } else if (finish && !finish->DoorLocks().empty()) {
        if (DoorLock* first = finish->DoorLocks().front().Get()) first->AddPoints(drops, kept);
    }
    if (BlobsCollisionHandler* h = Handler()) h->UpdateBlob(kept);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundClipType::PlopFuse);
    onBlobsAmountChanged.Raise();
    onBlobsMerged.Raise(kept, absorbed);
    onBlobsMerged_PlayAnim.Raise();
    if (Ab().NewLevels && s == 11) StageStep();
}

bool BlobManager::OpenLock(std::int32_t size, const std::vector<BlobSplashParticle*>& drops) {
    if (!finish) return false;
    for (const Weak<DoorLock>& entry : finish->DoorLocks()) {
        DoorLock* lock = entry.Get();
        if (!lock || lock->IsOpened() || lock->Size() != size) continue;
        lock->Unlock(drops);
        return true;
    }
    return false;
}

Vector3 BlobManager::DropTarget(std::size_t i) const {
    if (Ab().Leaderboard) return scoreValue ? scoreValue->Position() : GetNode().Position();
    if (!scoreStart || !scoreEnd) return GetNode().Position();
    const LevelManager* levels = LevelManager::Instance();
    const float progress = levels ? levels->Progress() : 0.0f;
    const float t = Clamp01(static_cast<float>(i) * 0.001f + progress);
    return glm::mix(scoreStart->Position(), scoreEnd->Position(), t);
}

// The step is taken at the merge: the kept blob may merge again (or be absorbed and lent
// out anew) before the drops land.
Routine BlobManager::PointsRoutine(std::int32_t size, SplashDrops drops) {
    co_await WaitSeconds(POINTS_DELAY);
    // Counted apart from this routine: the arrival callbacks may outlive it.
    SharedCount arrived;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        BlobSplashParticle* drop = drops[i];
        drop->MoveToTarget(DropTarget(i), [drop, landed = arrived.Share()] {
            ObjectPool::Get().Despawn(drop);
            if (HapticManager* haptics = HapticManager::Instance()) haptics->Vibrate(HapticType::LightImpact);
            landed.Add();
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundClipType::CollectDrops);
        });
    }
    // A drop that goes back to the pool on its own before it lands would hold the points
    // for good; its life is the cap.
    const double giveUp = Time::GameTimeD() + 3.0;
    const std::size_t total = drops.size();
    // Plain captures only: a temporary awaiter owning a shared pointer is destroyed twice by
    // this compiler's coroutines.
    const SharedCount* landed = &arrived;
    co_await WaitUntil([landed, total, giveUp] { return landed->Value() >= total || Time::GameTimeD() >= giveUp; });

    currentLevelPoints += size;
    LevelManager* levels = LevelManager::Instance();
    if (levels && currentLevelMaxPoints > 0)
        levels->SetProgress(static_cast<float>(currentLevelPoints) / static_cast<float>(currentLevelMaxPoints));
    if (Ab().Leaderboard) {
        if (ScoreManager* score = ScoreManager::Instance())
            score->SetScore(score->Score() + static_cast<std::int32_t>(std::lround(std::pow(2.0, size))));
        co_return;
    }
    if (currentLevelPoints < currentLevelMaxPoints) co_return;
    co_await WaitWhile([] { return RVInProgress(); });
    // As the gate's win: a running chain may still add to the field.
    co_await WaitWhile([] { return ComboManager::AnyComboInProgress(); });
    if (!Playing()) co_return;
    if ((levels = LevelManager::Instance())) levels->WinLevel();
    currentLevelPoints = 0;
    UpdateLevelMaxPoints();
}

void BlobManager::UpdateLevelMaxPoints() {
    const LevelManager* levels = LevelManager::Instance();
    const float level = levels ? static_cast<float>(levels->Level()) : 0.0f;
    const float t = maxPointsFromLevel > 0 ? Clamp01(level / maxPointsFromLevel) : 1.0f;
    const float target = LerpF(static_cast<float>(pointsPerLevelRange.Min), static_cast<float>(pointsPerLevelRange.Max), t);
    currentLevelMaxPoints = static_cast<std::int32_t>(std::ceil(target));
}

// ---------------------------------------------------------------- stage steps and the hand-over

// Blobs first (from the back: a step-1 blob leaves the list as it shrinks away), then the
// held blob, then the contact groups rebuilt in list order.
void BlobManager::ShrinkField() {
    for (std::size_t i = blobs.size(); i-- > 0;)
        if (i < blobs.size()) blobs[i]->Shrink();
    if (BlobSpawner* spawner = Spawner()) spawner->Shrink();
    if (BlobsCollisionHandler* h = Handler()) {
        h->Clear();
        for (BlobComputer* b : blobs) h->AddBlob(b);
    }
    fieldChanged = true;
}

void BlobManager::StageStep() {
    if (LevelController* controller = LevelController::Instance())
        controller->SetCurrentStage(controller->CurrentStage() + 1);
    ShrinkField();
}

void BlobManager::FindFinish() {
    finish = nullptr;
    if (Node* level = LevelFrame()) finish = level->GetComponentInChildren<::Finish>();
}

void BlobManager::Finish() {
    ++handOverSerial;
    SetTransition(true);
    LevelController* controller = LevelController::Instance();
    const std::int32_t stage = controller ? controller->CurrentStage() : 0;
    if (Ab().Leaderboard) {
        // The leaderboard screen shows past -> past + current once it exists.
        if (ScoreManager* score = ScoreManager::Instance())
            score->SetCumulatedScore(score->CumulatedScore() + score->Score());
    } else if (Ab().MidTermProgression && stage >= 4 && stage <= 6) {
        if (PanelManager* panels = PanelManager::Instance()) panels->Open<MidTermProgressionPanel>();
    }
    TjDataManager::self_level_items(std::to_string(stage));
    Hypercasual::Core::PublisherSdk::Current().CustomEvent("StageReach", {{std::to_string(stage), true}});

    if (controller) controller->FinishStage();
    if (BlobSpawner* spawner = Spawner()) spawner->SetCanSpawn(false);
    finish = nullptr;
    for (BlobComputer* b : blobs) b->DisconnectWithoutCooldown();
    // Past stage 5 the field would overflow: every body goes a step down, while the stage
    // shift keeps each one's shown number.
    if (!Ab().NewLevels && controller && controller->CurrentStage() >= 6) ShrinkField();
    FindFinish();
    fieldChanged = true;
}

void BlobManager::FinishTransitionEnded() { StartRoutine(HandOverEnd(handOverSerial)); }

// A gate of the next stage can open while blobs still fall into it, so hand-overs may
// overlap; only the latest one ends the hold, or blobs would stick again mid-way.
Routine BlobManager::HandOverEnd(std::uint32_t serial) {
    co_await WaitWhile([this] { return isCameraMoving; });
    co_await WaitSeconds(HAND_OVER_REST);
    if (serial != handOverSerial) co_return;
    SetTransition(false);
    if (BlobSpawner* spawner = Spawner()) spawner->SetCanSpawn(true);
    ReleaseHold(blobs);
    if (LevelController* controller = LevelController::Instance()) controller->ClearPreviousStage();
}

// ---------------------------------------------------------------- camera

// A blob that got out of the field (through a stage part switched off under it) would
// fall for ever and the camera after it; it leaves the field instead.
void BlobManager::DropLostBlobs() {
    const Node* level = LevelFrame();
    const Node* bottom = level ? level->Find("Ending") : nullptr;
    if (!bottom) return;
    const Vector3 end = bottom->Position();
    for (std::size_t i = blobs.size(); i-- > 0;) {
        BlobComputer* b = blobs[i];
        const Vector3 p = b->GetNode().Position();
        if (p.y > end.y - LOST_BELOW && std::abs(p.x - end.x) < LOST_ASIDE) continue;
        Log::Warn("a step-{} blob left the field at ({:.1f}, {:.1f}); taken off it", b->Size(), p.x, p.y);
        RemoveBlob(b);
        ObjectPool::Get().Despawn(b);
    }
}

void BlobManager::FollowCamera() {
    if (!camera) return;
    isCameraMoving = false;
    if (blobs.empty()) return;
    float low = std::numeric_limits<float>::max();
    for (const BlobComputer* b : blobs) low = std::min(low, b->GetNode().Position().y);
    // A blob that slipped out under the stage must not take the camera, and with it the
    // launcher, below the stage's bottom: every later drop would fall out too.
    if (const Node* level = LevelFrame()) {
        if (const Node* bottom = level->Find("Ending")) low = std::max(low, bottom->Position().y);
    }
    Vector3 p = camera->Position();
    const float target = std::min(low + cameraYOffset, p.y);
    const float step = std::min(p.y - target, cameraFollowSpeed * Time::DeltaTime());
    if (step <= std::numeric_limits<float>::denorm_min()) return;
    p.y -= step;
    camera->SetPosition(p);
    isCameraMoving = true;
}

// ---------------------------------------------------------------- saving and restoring

void BlobManager::CountSaveTime() {
    if (!fieldChanged || !started) return;
    if (LevelManager::Instance() && !Playing()) return;
    unsavedPlayTime += Time::DeltaTime();
    if (unsavedPlayTime >= SAVE_PERIOD) SaveField();
}

// The record and its text are kept between saves, so a periodic save reuses their memory.
void BlobManager::SaveField() {
    if (!started || !Ab().SaveProgression || !Prefs::Bound()) return;
    const Node* frame = LevelFrame();
    // Resized through the spares: a field that shrinks and grows again between saves keeps
    // its records' buffers instead of freeing and making them anew.
    auto& infos = saveState.blobsInfo;
    while (infos.size() > blobs.size()) {
        spareInfos.push_back(std::move(infos.back()));
        infos.pop_back();
    }
    while (infos.size() < blobs.size()) {
        if (spareInfos.empty()) {
            infos.emplace_back();
            continue;
        }
        infos.push_back(std::move(spareInfos.back()));
        spareInfos.pop_back();
    }
    for (std::size_t i = 0; i < blobs.size(); ++i) FillBlobInfo(*blobs[i], frame, saveState.blobsInfo[i]);
    saveState.isInTransition = InTransition();
    saveText.clear();
    saveState.AppendJson(saveText);
    Prefs::SetString(gameStatePrefName, saveText);
    Prefs::Save();
    fieldChanged = false;
    unsavedPlayTime = 0;
}

// As BlobComputer::GetBlobInfo (ring order from particle 0), into `info`'s own buffer and
// in the level object's frame.
void BlobManager::FillBlobInfo(const BlobComputer& b, const Node* frame, BlobInfo& info) {
    info.size = b.Size();
    info.positions.clear();
    // Room for a large blob at once: records pass from blob to blob between saves.
    info.positions.reserve(std::max<std::size_t>(b.BlobParticles().size(), SAVE_RECORD_ROOM));
    if (b.BlobParticles().empty()) return;
    const BlobParticle* first = b.BlobParticles()[0];
    const BlobParticle* p = first;
    std::size_t guard = b.BlobParticles().size();
    do {
        const Vector3 at = p->GetNode().Position();
        info.positions.push_back(frame ? frame->InverseTransformPoint(at) : at);
        p = p->NextParticle();
    } while (p && p != first && guard-- > 0);
}

void BlobManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveField();
}

void BlobManager::OnApplicationQuit() { SaveField(); }

Routine BlobManager::Restore() {
    if (!Prefs::Bound() || !blobTemplate) co_return;
    const std::string text = Prefs::GetString(gameStatePrefName);
    if (text.empty()) co_return;
    GameState state;
    std::string error;
    if (!GameState::FromJson(text, state, error)) {
        // Kept aside, never lost: the next save overwrites the main key.
        Log::Error("saved field under '{}' is unreadable ({}); kept under '{}', starting with an empty field",
                   gameStatePrefName, error, CorruptPrefName());
        Prefs::SetString(CorruptPrefName(), text);
        Prefs::Save();
        co_return;
    }
    const Node* frame = LevelFrame();
    std::vector<BlobComputer*> loaded;
    loaded.reserve(state.blobsInfo.size());
    for (BlobInfo& info : state.blobsInfo) {
        if (frame)
            for (Vector3& p : info.positions) p = frame->TransformPoint(p);
        auto* b = ObjectPool::Get().Spawn<BlobComputer>(*blobTemplate, Vector3(0), Quaternion(1, 0, 0, 0));
        if (!b) continue;
        b->SetCanMerge(false);
        b->SetIsConnectible(true);
        b->CreateFromBlobInfo(info);
        b->CustomStart();
        loaded.push_back(b);
    }
    co_await NextFrame();
    if (loaded.empty()) co_return;
    float low = std::numeric_limits<float>::max();
    for (BlobComputer* b : loaded) {
        b->Activate();
        low = std::min(low, b->GetNode().Position().y);
    }
    if (camera) {
        Vector3 p = camera->Position();
        p.y = low + cameraYOffset;
        camera->SetPosition(p);
    }
    Log::Info("restored {} blobs of the saved field", loaded.size());
    if (state.isInTransition) co_await RestoredTransition(std::move(loaded));
}

Routine BlobManager::RestoredTransition(std::vector<BlobComputer*> loaded) {
    SetTransition(true);
    if (BlobSpawner* spawner = Spawner()) spawner->SetCanSpawn(false);
    for (BlobComputer* b : loaded) b->DisconnectWithoutCooldown();
    co_await WaitSeconds(RESTORED_SETTLE);
    co_await WaitWhile([this] { return isCameraMoving; });
    co_await WaitSeconds(RESTORED_REST);
    SetTransition(false);
    if (BlobSpawner* spawner = Spawner()) spawner->SetCanSpawn(true);
    ReleaseHold(blobs);
}
