/*
 * Fills the lost level's texts and bar from the level and score managers each time the panel
 * opens, and passes the close click on to the shared result-screen flow.
 */
#include "game/ui/LosePanel.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/ui/ScreenFlow.h"

using Hypercasual::Core::LevelManager;
using Hypercasual::Core::ScoreManager;

void LosePanel::OnOpen() { UpdateLayout(); }

// A missing manager gives defaults instead of a failure: level 1, progress 0 and scores 0.
void LosePanel::UpdateLayout() {
    const LevelManager* levels = LevelManager::Instance();
    const ScoreManager* score = ScoreManager::Instance();
    const float progress = levels ? levels->Progress() : 0.0f;
    if (LevelText) LevelText->SetText("Level " + std::to_string(levels ? levels->Level() : 1));
    // The cast drops the fraction, so 0.876 reads 87% and 100% appears only once progress is full.
    if (AmountCompleteText) AmountCompleteText->SetText(std::to_string(int(progress * 100)) + "% Complete");
    if (ProgressFill) ProgressFill->SetFillAmount(progress);
    if (ScoreText) ScoreText->SetText(std::to_string(score ? score->Score() : 0));
    if (BestScoreText) BestScoreText->SetText("Best: " + std::to_string(score ? score->BestScore() : 0));
}

void LosePanel::OnCloseClick() { screens::CloseResultScreen(this); }
