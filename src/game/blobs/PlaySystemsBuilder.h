#pragma once
// Adds the play systems around a blob field to a game scene: merge combos with their
// wording panel, the multiplier gates near the launcher, the advertisement layout with
// the back key's quit screen and, when the bound regional SDK is the simulated one, the
// overlay that shows its advertisements. Call it once the field manager and the launcher are in the scene
// (their instances are found when these systems wake).
namespace blob { class Scene; }

void BuildPlaySystems(blob::Scene& scene);
