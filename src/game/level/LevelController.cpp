/*
 * Keeps the stored stage number, builds stage content through the generation manager and passes
 * level events on to the publisher SDK. Creation loads the stage number and Start builds the first
 * stage from it, or from the level number under NewLevels. After that each FinishStage moves the
 * current stage to previousLevel and builds the next, and ClearPreviousStage removes the one left
 * behind. Both stages are held by weak handles, so either can turn out empty.
 */
#include "game/level/LevelController.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "framework/LevelGenerationManager.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/level/ZoningManager.h"
#include "game/services/AdsName.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdk.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;
using Hypercasual::Core::LevelGenerationManager;
using Hypercasual::Core::LevelManager;
using Hypercasual::Core::PublisherSdk;
using Hypercasual::Core::ScoreManager;

namespace {

// A plain function, so the colour utility holds no pointer to the controller: the instance is
// looked up on each call, and stage 1 stands in when there is none.
std::int32_t ReadStageForColours() {
    LevelController* c = LevelController::Instance();
    return c ? c->CurrentStage() : 1;
}

bool ControllerDevBuild() { return App::Exists() && App::Get().IsDevBuild(); }

}  // namespace

void LevelController::SetCurrentStage(std::int32_t stage) {
    currentStage = stage;
    Prefs::SetInt(stagePrefsName, stage);
}

// ---------------------------------------------------------------- set-up

void LevelController::OnCreate() {
    Time::SetTargetFrameRate(60);
    Time::SetVSyncCount(0);
    // Loading comes before the migration, which subtracts from the loaded number.
    LoadStage();
    MigrateStageOnce();
    BlobColorUtility::SetStageReader(&ReadStageForColours);
    RegionalAdsSdk::Current().Open(AdsName::banner);
}

void LevelController::LoadStage() {
    // A stage set in the scene survives in a development build, so a stage can be tried out.
    if (ControllerDevBuild() && currentStage != 0) return;
    currentStage = Prefs::GetInt(stagePrefsName, 1);
}

void LevelController::MigrateStageOnce() {
    // New levels count stages per level: players who come from the classic variant keep
    // most of their way but not the whole count.
    if (!RemoteConfigLoader::AbTestConfig().NewLevels) return;
    // The flag makes this a one-time step; without it every launch under NewLevels would take off
    // another four stages.
    if (Prefs::GetInt(isFirstLaunchV1_6Key, 0) != 0) return;
    Prefs::SetInt(isFirstLaunchV1_6Key, 1);
    // Stage 12 becomes 8; stage 3 would give -1 and is held at 1.
    SetCurrentStage(std::max(currentStage - 4, 1));
}

void LevelController::Start() {
    // On the first frame rather than at creation: the advertisement layout is made after
    // the level systems.
    if (OriginAdsRect* ads = OriginAdsRect::Instance) ads->PushVisible(true, true);
    const bool newLevels = RemoteConfigLoader::AbTestConfig().NewLevels;
    LevelManager* levels = LevelManager::Instance();
    // Without a level manager the stage number is used even under NewLevels.
    const std::int32_t n = newLevels && levels ? levels->Level() : currentStage;
    currentLevel.Reset(Build(n));
}

// Returns null after logging when the manager, its provider, its generator or the template is
// missing; the caller then holds an empty currentLevel. The provider is read anew on each build,
// so one swapped in before Start already serves the first stage.
Node* LevelController::Build(std::int32_t n) {
    LevelGenerationManager* generation = LevelGenerationManager::Instance();
    if (!generation || !generation->provider || !generation->generator) {
        Log::Error("LevelController: no level generation manager with a provider and a generator; stage {} not built", n);
        return nullptr;
    }
    const Prefab* t = generation->provider->Provide(n);
    if (!t) {
        Log::Error("LevelController: the provider has no template for {}", n);
        return nullptr;
    }
    return generation->generator->Generate(t, n);
}

void LevelController::OnDestroy() {
    // A second controller going away must not take the reader from the live one, so it is cleared
    // only by the current instance or when none is left.
    if (Instance() == this || !Instance()) BlobColorUtility::SetStageReader(nullptr);
}

// ---------------------------------------------------------------- level events

void LevelController::OnEnable() {
    LevelManager* m = LevelManager::Instance();
    if (!m) return;
    // The handlers capture this, so each token is kept for OnDisable to remove; a handler left
    // behind would run on a dead controller.
    tInit = m->OnLevelInit.Add([this] { HandleLevelInit(); });
    tAwake = m->OnLevelAwake.Add([this] { HandleLevelAwake(); });
    tStart = m->OnLevelStart.Add([this] { HandleLevelStart(); });
    tWin = m->OnLevelWin.Add([this] { HandleLevelWin(); });
    tLose = m->OnLevelLose.Add([this] { HandleLevelLose(); });
    tComplete = m->OnLevelComplete.Add([this] { HandleLevelComplete(); });
}

void LevelController::OnDisable() {
    LevelManager* m = LevelManager::Instance();
    if (!m) return;
    m->OnLevelInit.Remove(tInit);
    m->OnLevelAwake.Remove(tAwake);
    m->OnLevelStart.Remove(tStart);
    m->OnLevelWin.Remove(tWin);
    m->OnLevelLose.Remove(tLose);
    m->OnLevelComplete.Remove(tComplete);
}

void LevelController::HandleLevelInit() { LevelManager::Instance()->SetProgress(0); }

void LevelController::HandleLevelAwake() {
    const bool showAtStart = RemoteConfigLoader::AdConditionConfig().ShowBannerAtStart;
    // The banner is hidden only on level 1 with ShowBannerAtStart off; from level 2 on it shows
    // either way.
    if (showAtStart || LevelManager::Instance()->Level() != 1) PublisherSdk::Current().ShowBanner();
    else PublisherSdk::Current().HideBanner();
}

void LevelController::HandleLevelStart() { PublisherSdk::Current().GameStarted(StageText()); }

namespace {
float ControllerScore() {
    ScoreManager* s = ScoreManager::Instance();
    return s ? static_cast<float>(s->Score()) : 0.0f;
}
}  // namespace

void LevelController::HandleLevelWin() { PublisherSdk::Current().GameFinished(true, ControllerScore(), StageText()); }

void LevelController::HandleLevelLose() { PublisherSdk::Current().GameFinished(false, ControllerScore(), StageText()); }

void LevelController::HandleLevelComplete() {
    // A lost level starts the next try from nothing; a won one keeps its score.
    LevelManager* m = LevelManager::Instance();
    // Reset here and not in HandleLevelLose, which still reports the score that was reached.
    if (m && m->IsLost())
        if (ScoreManager* s = ScoreManager::Instance()) s->SetScore(0);
}

void LevelController::OnApplicationQuit() {
    LevelManager* m = LevelManager::Instance();
    // Quitting in the middle of play is reported as a game not won. Outside play nothing is sent,
    // so a level that has already ended gets no second report.
    if (m && m->IsPlaying()) PublisherSdk::Current().GameFinished(false, ControllerScore(), StageText());
}

// ---------------------------------------------------------------- hand-over

void LevelController::FinishStage() {
    // Must come before the swap below, while currentLevel still points at the stage being left.
    if (Node* current = currentLevel.Get())
        if (auto* zoning = current->GetComponentInChildren<ZoningManager>(true)) zoning->IncrementZoning();
    const auto& ab = RemoteConfigLoader::AbTestConfig();
    LevelManager* levels = LevelManager::Instance();
    // Runs while currentStage still holds the finished stage, as the number moves on only further
    // down.
    if (ab.LongLevels && levels) levels->WinLevel();

    // At most two stages: one still left over from a hand-over that never ended goes now.
    if (Node* stale = previousLevel.Get()) {
        Log::Warn("LevelController: stage '{}' was still there at the next hand-over; cleared", stale->Name());
        ClearPreviousStage();
    }
    // Safe to overwrite only after the stale check above, since previousLevel is the controller's
    // handle for clearing the old stage.
    previousLevel = currentLevel;
    if (ab.NewLevels) {
        // The level has already advanced: the win screen was closed before the gate opened.
        currentLevel.Reset(Build(levels ? levels->Level() : 1));
        return;
    }
    // From stage 12 this stores 13 first and then builds 13, so the saved number and the content
    // requested agree.
    SetCurrentStage(currentStage + 1);
    currentLevel.Reset(Build(currentStage));
    // The old stage goes a hair behind and narrower, so the joined walls never z-fight.
    if (Node* old = previousLevel.Get()) {
        Vector3 p = old->LocalPosition();
        p.z -= 0.01f;
        old->SetLocalPosition(p);
        Vector3 s = old->LocalScale();
        s.x *= 0.999f;
        old->SetLocalScale(s);
    }
}

void LevelController::ClearPreviousStage() {
    Node* old = previousLevel.Get();
    // The handle is emptied before the node goes, so a repeated call finds nothing and returns.
    previousLevel.Reset(nullptr);
    if (!old) return;
    // The generation manager clears the stage it generated; plain destruction is the fallback when
    // there is no manager.
    if (LevelGenerationManager* generation = LevelGenerationManager::Instance()) generation->Clear(old);
    else Destroy(old);
}
