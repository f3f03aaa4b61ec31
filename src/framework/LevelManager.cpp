#include "framework/LevelManager.h"

#include <string>

#include "engine/core/Time.h"
#include "framework/ScoreManager.h"
#include "ports/PublisherSdk.h"

namespace Hypercasual::Core {

namespace {

blob::Routine InvokeAfterFrame(std::function<void()> callback) {
    co_await blob::EndOfFrame();
    if (callback) callback();
}

float CurrentScore() {
    ScoreManager* score = ScoreManager::Instance();
    return score ? static_cast<float>(score->Score()) : 0.0f;
}

}  // namespace

void LevelManager::Start() {
    blob::Time::SetTargetFrameRate(_DEFAULT_TARGET_FRAME_RATE);
    Initialize();
}

// A copy of an event shares its handler list as it stands now (later attaches copy the
// list), so it is the snapshot of who is called. It is taken before OnLevelInit, so a
// handler attached during OnLevelInit waits for the next occurrence.
void LevelManager::RaiseInitThenAwake() {
    blob::Event<> awake = OnLevelAwake;
    OnLevelInit.Raise();
    StartRoutine(RaiseAwakeAfterFrame(std::move(awake)));
}

// A listener that detached before the end of the frame (disabled, or destroyed at once
// while the level was set up) is not called: its object may no longer exist.
blob::Routine LevelManager::RaiseAwakeAfterFrame(blob::Event<> snapshot) {
    co_await blob::EndOfFrame();
    snapshot.RaiseAttachedTo(OnLevelAwake);
}

void LevelManager::DelayedInvoke(std::function<void()> callback) { StartRoutine(InvokeAfterFrame(std::move(callback))); }

void LevelManager::ReportFinished(bool levelCompleted) {
    PublisherSdk::Current().GameFinished(levelCompleted, CurrentScore(), std::to_string(Level()));
}

// ---------------------------------------------------------------- state operations

void LevelManager::Initialize() {
    levelState = LevelStateType::NotPlaying;
    RaiseInitThenAwake();
}

void LevelManager::StartLevel() {
    if (!IsNotPlaying()) return;
    OnLevelStart.Raise();
    PublisherSdk::Current().GameStarted(std::to_string(Level()));
    levelState = LevelStateType::Playing;
}

void LevelManager::PauseLevel() {
    OnLevelPause.Raise();
    levelState = LevelStateType::Paused;
}

void LevelManager::ResumeLevel() {
    OnLevelResume.Raise();
    levelState = LevelStateType::Playing;
}

void LevelManager::WinLevel() {
    if (!IsPlaying()) return;
    ReportFinished(true);
    levelState = LevelStateType::Won;
    if (GoToNextLevelOnLevelWin) shouldCompleteLevelOnLevelComplete = true;
    OnLevelWin.Raise();
}

void LevelManager::LoseLevel() {
    if (!IsPlaying()) return;
    shouldCompleteLevelOnLevelComplete = false;
    ReportFinished(false);
    levelState = LevelStateType::Lost;
    OnLevelLose.Raise();
}

void LevelManager::CompleteLevel() {
    OnLevelComplete.Raise();
    levelState = LevelStateType::NotPlaying;
    if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
    RaiseInitThenAwake();
}

void LevelManager::RestartLevel() {
    CompleteLevel();
    StartLevel();
}

// ---------------------------------------------------------------- level number

void LevelManager::GoToNextLevel(bool immediate) {
    if (immediate) GoToNextLevelImmediate();
    else shouldCompleteLevelOnLevelComplete = true;
}

void LevelManager::GoToNextLevelImmediate() {
    // The tracker holds at most MAX_LEVEL, and past it the last level is played again.
    const std::int32_t level = levelTracker.Level();
    levelTracker.SetLevel(level < LevelTracker::MAX_LEVEL ? level + 1 : LevelTracker::MAX_LEVEL);
    shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToPreviousLevelImmediate() {
    levelTracker.SetLevel(levelTracker.Level() - 1);
    shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToLevelImmediate(std::int32_t level) {
    levelTracker.SetLevel(level);
    shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::OnApplicationQuit() {
    // A won level counts as passed even when the player quits on the win screen.
    if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
    else if (IsPlaying()) ReportFinished(false);
}

}  // namespace Hypercasual::Core
