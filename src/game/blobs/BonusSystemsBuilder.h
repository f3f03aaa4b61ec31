#pragma once
// Adds the bonus powers and the screens around them to a game scene: the rainbow,
// reshuffle and multiply buttons down the left edge of the playing screen, the merge
// offer with its rewarded button, the settings button and screen, the sub-goal panel,
// the floating-text panel and holder, and (development builds) the developer panel.
// Call it after BuildGameScreens, while building the scene: the buttons go on its
// playing screen, which sets them up when the panels are.
namespace blob { class Scene; }

void BuildBonusSystems(blob::Scene& scene);
