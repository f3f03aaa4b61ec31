#pragma once
// Where the player stands: playing, paused, won, lost or between levels, and which level
// number has been reached. Others learn of changes only through the events below.
//
//   NotPlaying --StartLevel--> Playing --WinLevel--> Won  --CompleteLevel--> NotPlaying
//                                      --LoseLevel--> Lost --CompleteLevel--> NotPlaying
//   PauseLevel/ResumeLevel work from any state (-> Paused / -> Playing).
//
// Guarded operations called in the wrong state do nothing. OnLevelAwake is raised at the
// end of the frame in which OnLevelInit was, to the handlers that were attached before
// OnLevelInit and still are.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "framework/LevelTracker.h"

namespace Hypercasual::Core {

class LevelManager : public blob::SimpleSingleton<LevelManager> {
public:
    enum class LevelStateType : std::int32_t { Playing = 0, Paused = 1, Won = 2, Lost = 3, NotPlaying = 4 };
    static constexpr int _DEFAULT_TARGET_FRAME_RATE = 60;

    bool GoToNextLevelOnLevelWin = true;

    blob::Event<> OnLevelInit, OnLevelAwake, OnLevelStart, OnLevelPause, OnLevelResume, OnLevelWin, OnLevelLose,
        OnLevelComplete;

    // --- level number and progress (kept by the tracker)
    Core::LevelTracker& LevelTracker() { return levelTracker; }
    std::int32_t Level() const { return levelTracker.Level(); }
    void SetLevel(std::int32_t v) { levelTracker.SetLevel(v); }
    float Progress() const { return levelTracker.Progress(); }
    void SetProgress(float v) { levelTracker.SetProgress(v); }
    void UpdateProgress(float v) { levelTracker.SetProgress(v); }
    blob::Event<>& OnLevelChange() { return levelTracker.OnLevelChange; }
    blob::Event<>& OnProgressChange() { return levelTracker.OnProgressChange; }

    // --- state
    LevelStateType LevelState() const { return levelState; }
    void SetLevelState(LevelStateType s) { levelState = s; }
    bool IsPlaying() const { return levelState == LevelStateType::Playing; }
    bool IsPaused() const { return levelState == LevelStateType::Paused; }
    bool IsWon() const { return levelState == LevelStateType::Won; }
    bool IsLost() const { return levelState == LevelStateType::Lost; }
    bool IsNotPlaying() const { return levelState == LevelStateType::NotPlaying; }
    // Whether the next CompleteLevel (or quitting) moves on to the next level.
    bool ShouldCompleteLevelOnLevelComplete() const { return shouldCompleteLevelOnLevelComplete; }

    void Initialize();
    void StartLevel();
    void PauseLevel();
    void ResumeLevel();
    void WinLevel();
    void LoseLevel();
    void CompleteLevel();
    void RestartLevel();

    void GoToNextLevel(bool immediate);
    void GoToNextLevelImmediate();
    void GoToPreviousLevelImmediate();
    void GoToLevelImmediate(std::int32_t level);

    // Runs `callback` once at the end of the current frame.
    void DelayedInvoke(std::function<void()> callback);

protected:
    void OnCreate() override { levelTracker.Initialize(); }
    void Start() override;
    void OnApplicationQuit() override;

private:
    void RaiseInitThenAwake();
    blob::Routine RaiseAwakeAfterFrame(blob::Event<> snapshot);
    void ReportFinished(bool levelCompleted);

    Core::LevelTracker levelTracker;
    bool shouldCompleteLevelOnLevelComplete = false;
    LevelStateType levelState = LevelStateType::Playing;  // until Initialize on the first frame
};

}  // namespace Hypercasual::Core
