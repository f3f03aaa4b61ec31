/*
 * Turns a touch on the start screen into a running level and shows the best score. OnInit
 * subscribes to the input manager and OnDestroy unsubscribes, with the token kept in between.
 * Opening refreshes the score and may show cross-promotion, which closing hides again.
 */
#include "game/ui/StartPanel.h"

#include <string>

#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/InputManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/PlayingPanel.h"
#include "ports/PublisherSdk.h"

using Hypercasual::Core::LevelManager;
using Hypercasual::Core::PublisherSdk;
using Hypercasual::Core::ScoreManager;

void StartPanel::OnInit() {
    PublisherSdk::Current().ShowPrivacyConsentBanner();
    if (InputManager* input = InputManager::Instance())
        inputStart = input->OnInputStart.Add([this](blob::Vector2 p) { OnInputStart(p); });
}

void StartPanel::OnDestroy() {
    // Zero means that no subscription was made, as when OnInit found no input manager. Otherwise
    // the handler has to go, because it captures this panel by raw pointer.
    if (inputStart == 0) return;
    if (InputManager* input = InputManager::Instance()) input->OnInputStart.Remove(inputStart);
    inputStart = 0;
}

void StartPanel::OnInputStart(blob::Vector2) {
    LevelManager* levels = LevelManager::Instance();
    // This check also stops later touches from closing and opening panels again once the level has
    // started.
    if (!levels || !levels->IsNotPlaying()) return;
    blob::PanelManager* panels = blob::PanelManager::Instance();
    panels->Close(this);
    panels->Open<PlayingPanel>();
    levels->StartLevel();
}

void StartPanel::OnOpen() {
    UpdateLayout();
    if (RemoteConfigLoader::AdConditionConfig().ShowCrossPromotion) PublisherSdk::Current().ShowCrossPromotion();
}

void StartPanel::OnClose() { PublisherSdk::Current().HideCrossPromotion(); }

void StartPanel::UpdateLayout() {
    const ScoreManager* score = ScoreManager::Instance();
    // Shows "Best: 0" when there is no score manager.
    if (BestScoreText) BestScoreText->SetText("Best: " + std::to_string(score ? score->BestScore() : 0));
}
