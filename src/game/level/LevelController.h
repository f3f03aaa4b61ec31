#pragma once
// The stage number above the framework's level number: builds the current stage's content,
// swaps in the next stage when the field manager finishes one, clears the old one after.
//
// Which counter picks the content: the stage number, or under NewLevels the level number
// (through the provider LeverProviderSwitcher installs). The stage is stored under
// stagePrefsName as soon as it changes.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

class LevelController : public blob::SceneSingleton<LevelController> {
public:
    static constexpr const char* isFirstLaunchV1_6Key = "isFirstLaunchV1_6";

    std::int32_t CurrentStage() const { return currentStage; }
    void SetCurrentStage(std::int32_t stage);  // stored at once under stagePrefsName
    blob::Node* CurrentLevel() const { return currentLevel.Get(); }
    blob::Node* PreviousLevel() const { return previousLevel.Get(); }

    // Builds the next stage joined end to start below the current one (the field manager,
    // once every lock of the gate is open).
    void FinishStage();
    // Destroys the stage that was left, at the end of the hand-over.
    void ClearPreviousStage();

    // Authored: a stage other than 0 set here stays in a development build (for testing).
    blob::Weak<blob::Node> currentLevel;
    blob::Weak<blob::Node> previousLevel;
    std::int32_t currentStage = 0;
    std::string stagePrefsName = "stagePrefsName";

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void LoadStage();
    void MigrateStageOnce();
    // The content number: the level under NewLevels, else the stage.
    blob::Node* Build(std::int32_t n);
    std::string StageText() const { return std::to_string(currentStage); }

    void HandleLevelInit();
    void HandleLevelAwake();
    void HandleLevelStart();
    void HandleLevelWin();
    void HandleLevelLose();
    void HandleLevelComplete();

    blob::EventToken tInit = 0, tAwake = 0, tStart = 0, tWin = 0, tLose = 0, tComplete = 0;
};
