#pragma once
// The stage number above the framework's level number: builds the current stage's content,
// swaps in the next stage when the field manager finishes one, clears the old one after.
//
// Interface used by the field manager and others; the owner of this file adds the rest.
#include <cstdint>
#include <string>

#include "engine/core/Singleton.h"

class LevelController : public blob::SceneSingleton<LevelController> {
public:
    std::int32_t CurrentStage() const { return currentStage; }
    void SetCurrentStage(std::int32_t stage);  // stored at once under stagePrefsName
    blob::Node* CurrentLevel() const { return currentLevel; }

    void FinishStage();
    void ClearPreviousStage();

protected:
    blob::Node* currentLevel = nullptr;
    blob::Node* previousLevel = nullptr;
    std::int32_t currentStage = 0;
    std::string stagePrefsName = "stagePrefsName";
};
