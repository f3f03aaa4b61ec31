/*
 * Offers to upgrade the spawned blob in return for a rewarded video. Each spawn decides whether
 * the button shows, a watched video adds a charge, and Activate spends it on the spawner and hides
 * the button. Init wires up the events, and calling it again is fine because it detaches first.
 */
#include "game/blobs/MultiplyBlobRV.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/level/GameStateManager.h"
#include "game/ui/SubGoalFinishPanel.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

void MultiplyBlobRV::Init() {
    Detach();
    m_blobSpawner = BlobSpawner::Instance();
    m_camera = Camera::Main();
    // The parent is what gets shown and hidden, unless the scene has already set another node.
    if (!m_self) m_self = GetNode().Parent();
    if (LevelManager* levels = LevelManager::Instance())
        levelStartToken = levels->OnLevelStart.Add([this] { nextSpawnCount = spawnCount + 1; });
    hideToken = SubGoalFinishPanel::hideUnlockAdsBtn().Add([this] { Show(false); });
    if (m_blobSpawner) spawnToken = m_blobSpawner->OnBlobSpawn.Add([this](BlobComputer* b) { OnBlobSpawn(b); });
}

void MultiplyBlobRV::OnDestroy() { Detach(); }

// Runs on destruction rather than on disabling: the hidden button must keep hearing spawns in
// order to show again. The handlers capture `this`, so they must not outlive it.
void MultiplyBlobRV::Detach() {
    if (levelStartToken)
        if (LevelManager* levels = LevelManager::Instance()) levels->OnLevelStart.Remove(levelStartToken);
    if (hideToken) SubGoalFinishPanel::hideUnlockAdsBtn().Remove(hideToken);
    if (spawnToken)
        if (BlobSpawner* spawner = BlobSpawner::Instance()) spawner->OnBlobSpawn.Remove(spawnToken);
    levelStartToken = hideToken = spawnToken = 0;
}

void MultiplyBlobRV::OnBlobSpawn(BlobComputer*) {
    // The offer is withheld for a rainbow blob or when no video is ready.
    const bool rainbow = m_blobSpawner && m_blobSpawner->SpawningRainbowBlob;
    const bool shown = !rainbow && RegionalAdsSdk::Current().IsReady(PLACEMENT);
    Show(shown);
    if (!shown) return;
    ++spawnCount;
    m_upgradeSize = 2;
    if (m_textAmount) m_textAmount->SetText("X4");
}

void MultiplyBlobRV::Show(bool on) {
    if (m_self && m_self->ActiveSelf() != on) m_self->SetActive(on);
}

bool MultiplyBlobRV::IsShown() const { return m_self && m_self->ActiveSelf(); }

bool MultiplyBlobRV::CanActivate() const {
    const GameStateManager* state = GameStateManager::Instance();
    // Without a state manager, no video counts as running.
    const bool rvRunning = state && state->IsRVInProgress();
    const bool rainbow = m_blobSpawner && m_blobSpawner->SpawningRainbowBlob;
    return IsShown() && !rvRunning && !rainbow;
}

// Does nothing without a charge, so OnRVWatched has to grant one before calling it.
void MultiplyBlobRV::Activate() {
    if (charges <= 0) return;
    --charges;
    if (m_blobSpawner) m_blobSpawner->UpgradeSpawnedBlob(m_upgradeSize);
    Show(false);
}

void MultiplyBlobRV::OnRVWatched() {
    charges += 1;
    Activate();
    RecordItem(",4", true);
}
