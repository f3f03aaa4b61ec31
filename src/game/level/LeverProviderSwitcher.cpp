/*
 * Swaps the generation manager's provider once, at creation, when NewLevels is on. If either side
 * is missing it logs which one and leaves the provider alone.
 */
#include "game/level/LeverProviderSwitcher.h"

#include "engine/core/Log.h"
#include "framework/LevelGenerationManager.h"
#include "game/services/RemoteConfigLoader.h"

using Hypercasual::Core::LevelGenerationManager;

void LeverProviderSwitcher::OnCreate() {
    if (!RemoteConfigLoader::AbTestConfig().NewLevels) return;
    LevelGenerationManager* generation = LevelGenerationManager::Instance();
    if (!generation || !newLevelProvider) {
        blob::Log::Error("LeverProviderSwitcher: {} missing; the classic stages stay",
                         generation ? "newLevelProvider" : "the level generation manager");
        return;
    }
    // Initialized before the manager gets it, so no build meets an unprepared provider.
    newLevelProvider->Initialize();
    generation->provider = newLevelProvider;
}
