/*
 * Fills the result texts when the screen opens, requests an interstitial if the settings ask for
 * one, and closes at once when a leaderboard is to replace it.
 */
#include "game/ui/WinPanel.h"

#include <string>

#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/ScreenFlow.h"
#include "ports/PublisherSdk.h"

using Hypercasual::Core::LevelManager;
using Hypercasual::Core::ScoreManager;

void WinPanel::OnOpen() {
    UpdateLayout();
    // No callback is passed, so OnOpen carries on without waiting for the advertisement.
    if (RemoteConfigLoader::AdConditionConfig().ShowFSBeforeWinScreen)
        Hypercasual::Core::PublisherSdk::Current().ShowInterstitial();
    // Closing with nothing in its place would leave a won level without any result screen.
    if (RemoteConfigLoader::AbTestConfig().Leaderboard && leaderboardPanel) OnCloseClick();
}

// Each label is optional; without a level or score manager the texts show level 1 and scores of 0.
void WinPanel::UpdateLayout() {
    const LevelManager* levels = LevelManager::Instance();
    const ScoreManager* score = ScoreManager::Instance();
    if (LevelText) LevelText->SetText("Level " + std::to_string(levels ? levels->Level() : 1));
    if (ScoreText) ScoreText->SetText(std::to_string(score ? score->Score() : 0));
    if (BestScoreText) BestScoreText->SetText("Best : " + std::to_string(score ? score->BestScore() : 0));
}

void WinPanel::OnCloseClick() { screens::CloseResultScreen(this); }
