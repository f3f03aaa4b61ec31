#include "game/level/LevelSceneBuilder.h"

#include "engine/core/Scene.h"
#include "framework/LevelGenerationManager.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelController.h"
#include "game/level/LeverProviderSwitcher.h"
#include "game/level/StageTemplates.h"

using namespace blob;
using namespace Hypercasual::Core;

void BuildLevelSystems(Scene& scene) {
    // One build scope: every field is in place before anything wakes, and the components
    // wake in the order made here (generation, provider switch, then the controller).
    Scene::BuildScope scope(scene);
    const StageTemplates& stages = StageTemplates::Shared();

    Node* managers = scene.CreateNode("LevelSystems");
    managers->AddComponent<ScoreManager>();
    managers->AddComponent<LevelManager>();
    managers->AddComponent<GameStateManager>();

    Node* generation = scene.CreateNode("LevelGenerationManager");
    auto* classic = generation->AddComponent<LevelProvider>();
    classic->levels = stages.Classic();
    scene.CreateNode("LevelGenerator", generation)->AddComponent<LevelGenerator>();
    auto* manager = generation->AddComponent<LevelGenerationManager>();
    manager->provider = classic;

    // Not below the manager: it takes the first provider among its children as its own.
    Node* switcher = scene.CreateNode("LeverProviderSwitcher");
    auto* newLevels = switcher->AddComponent<LevelProvider>();
    newLevels->levels = stages.NewLevels();
    switcher->AddComponent<LeverProviderSwitcher>()->newLevelProvider = newLevels;

    scene.CreateNode("LevelController")->AddComponent<LevelController>();
}
