#pragma once
// The level flow of the game scene: level state machine, score, stage controller, game
// state interlocks, and the generation manager with the classic and new-levels providers
// and the authored stages. Call once while the scene is built, before the first frame.
namespace blob { class Scene; }

void BuildLevelSystems(blob::Scene& scene);
