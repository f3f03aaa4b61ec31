#pragma once
// The two interlocks several parts of the game wait on: a stage hand-over is running
// (saved with the field), a rewarded bonus is running.
#include "engine/core/Singleton.h"

class GameStateManager : public blob::SceneSingleton<GameStateManager> {
public:
    bool IsRVInProgress() const { return isRVInProgress; }
    void SetIsRVInProgress(bool v) { isRVInProgress = v; }
    bool IsTransitionInProgress() const { return isTransitionInProgress; }
    void SetIsTransitionInProgress(bool v) { isTransitionInProgress = v; }

    bool isRVInProgress = false;
    bool isTransitionInProgress = false;
};
