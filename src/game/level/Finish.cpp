#include "game/level/Finish.h"

#include "engine/tween/Tweens.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/level/DoorLock.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelBehaviour.h"
#include "game/level/LevelController.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

namespace {
constexpr float GATE_QUIET_DELAY = 2.6f;  // the last lock's pieces and drops settle first
const Vector3 GATE_OPEN_ANGLES{0, 0, -90};
}  // namespace

void Finish::Start() {
    std::vector<DoorLock*> found;
    GetNode().GetComponentsInChildren(found);
    doorLocks.assign(found.begin(), found.end());
    if (RemoteConfigLoader::AbTestConfig().NewLevels) KeepLargestLock();
}

void Finish::KeepLargestLock() {
    if (doorLocks.empty()) return;
    // From the last one: among equal largest sizes the last wins; sizes of 0 keep the first.
    std::size_t keep = 0;
    std::int32_t largest = 0;
    for (std::size_t i = doorLocks.size(); i-- > 0;) {
        DoorLock* lock = doorLocks[i].Get();
        if (lock && lock->Size() > largest) {
            largest = lock->Size();
            keep = i;
        }
    }
    Weak<DoorLock> kept = doorLocks[keep];
    for (std::size_t i = 0; i < doorLocks.size(); ++i)
        if (i != keep)
            if (DoorLock* lock = doorLocks[i].Get()) GetScene().Destroy(lock->NodePtr());
    doorLocks.assign(1, kept);
}

bool Finish::EveryLockOpen() const {
    for (const auto& weak : doorLocks) {
        const DoorLock* lock = weak.Get();
        // Locks already gone (opened in an earlier run) count as open.
        if (lock && !lock->IsDestroyed() && !lock->GetNode().IsDestroyed() && !lock->IsOpened()) return false;
    }
    return true;
}

void Finish::Update() {
    if (allOpened) return;
    if (!EveryLockOpen()) return;
    allOpened = true;
    SetUpdateEnabled(false);
    StartRoutine(Win());
}

Routine Finish::Win() {
    winning = true;
    if (BlobSpawner* spawner = BlobSpawner::Instance()) spawner->SetBlobsSpawnCount(0);
    co_await WaitSeconds(GATE_QUIET_DELAY);
    // Merges go on while the field falls into this stage, so its locks can open before the
    // last hand-over has ended; a second hand-over on top of it would clear this stage
    // under the falling blobs. The gate waits its turn.
    co_await WaitUntil([] {
        GameStateManager* g = GameStateManager::Instance();
        return !g || !g->IsTransitionInProgress();
    });
    co_await WaitUntil([] {
        LevelManager* m = LevelManager::Instance();
        return !m || m->IsPlaying();
    });
    co_await WaitUntil([] {
        GameStateManager* g = GameStateManager::Instance();
        return !g || !g->IsRVInProgress();
    });
    co_await WaitUntil([] { return !s_comboInProgress || !s_comboInProgress(); });
    if (RemoteConfigLoader::AbTestConfig().NewLevels) {
        if (LevelManager* m = LevelManager::Instance()) {
            m->WinLevel();
            // The player closes the win screen; the level completes and advances.
            co_await WaitUntil([] {
                LevelManager* lm = LevelManager::Instance();
                return !lm || lm->IsNotPlaying();
            });
        }
    }
    LevelController* controller = LevelController::Instance();
    Node* stage = controller ? controller->CurrentLevel() : nullptr;
    Weak<LevelBehaviour> behaviour(stage ? stage->GetComponent<LevelBehaviour>() : nullptr);
    Open();
    if (BlobManager* field = BlobManager::Instance()) field->Finish();
    co_await WaitSeconds(winDelay * 0.5f);
    if (LevelBehaviour* b = behaviour.Get()) b->Hide();
    co_await WaitSeconds(winDelay * 0.5f);
    if (BlobManager* field = BlobManager::Instance()) field->FinishTransitionEnded();
    winning = false;
}

void Finish::Open() {
    for (Node* leaf : {PartL, PartR})
        if (leaf) Tweens::LocalRotate(leaf, GATE_OPEN_ANGLES, openDuration, RotateMode::Fast);
}
