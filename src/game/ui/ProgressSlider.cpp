/*
 * Writes the current level and the next one into two texts, on enable and on every level change in
 * between, until OnDisable drops the subscription.
 */
#include "game/ui/ProgressSlider.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/LevelManager.h"

using Hypercasual::Core::LevelManager;

void ProgressSlider::ResetIndicators() {
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager the texts read 1 and 2.
    const int level = levels ? levels->Level() : 1;
    if (currentLevelIndicator) currentLevelIndicator->SetText(std::to_string(level));
    if (nextLevelIndicator) nextLevelIndicator->SetText(std::to_string(level + 1));
}

void ProgressSlider::OnEnable() {
    ResetIndicators();
    if (LevelManager* levels = LevelManager::Instance())
        levelChange = levels->OnLevelChange().Add([this] { OnLevelChange(); });
}

void ProgressSlider::OnDisable() {
    // A zero token means OnEnable found no level manager, so there is nothing to remove.
    if (levelChange == 0) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->OnLevelChange().Remove(levelChange);
    levelChange = 0;
}
