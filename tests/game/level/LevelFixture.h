#pragma once
// A headless app for the level flow: the remote switches a test asks for, the level
// systems of the game scene with the authored stages, and a few readers.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/LevelGenerationManager.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/level/StageTemplates.h"
#include "game/services/RemoteConfigLoader.h"
#include "support/TestApp.h"

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        BlobColorUtility::SetStageReader(nullptr);
    }
    // Call before building anything: the switches are read on creation.
    void Switches(AbTestConfig ab) { RemoteConfigLoader::SetRecords(ab, AdConditionConfig{}, AbBonusConfig{}); }
    static AbTestConfig Classic() { return AbTestConfig{}; }
    static AbTestConfig NewLevels() {
        AbTestConfig ab;
        ab.NewLevels = true;
        return ab;
    }
    // The level systems, woken, with their first frame run.
    LevelController* BuildLevels() {
        BuildLevelSystems(t.scene());
        t.Frame();
        return LevelController::Instance();
    }
    static Hypercasual::Core::LevelManager& Levels() { return *Hypercasual::Core::LevelManager::Instance(); }
    static const StageTemplates& Stages() { return StageTemplates::Shared(); }

    blob::test::TestApp t;
};
