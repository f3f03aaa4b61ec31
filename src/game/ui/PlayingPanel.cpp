/*
 * Listens for the level's end and for touches for as long as the panel exists, from OnInit to
 * OnDestroy. A win or loss opens the matching panel and plays the finish effects. Touches drive a
 * small idle timer: a press stops and refills it, a release lets it run, and PanelUpdate counts it
 * down.
 */
#include "game/ui/PlayingPanel.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/PanelManager.h"
#include "framework/LevelManager.h"
#include "game/blobs/InputManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/LosePanel.h"
#include "game/ui/WinPanel.h"

using Hypercasual::Core::LevelManager;

void PlayingPanel::OnInit() {
    if (LevelManager* levels = LevelManager::Instance()) {
        winToken = levels->OnLevelWin.Add([this] { OnGameWin(); });
        loseToken = levels->OnLevelLose.Add([this] { OnGameLose(); });
    }
    // The switch is read once, here. When it is off no touch handler is added, and nothing here
    // sets m_countdown, so the shop button is not revealed.
    if (RemoteConfigLoader::AbTestConfig().Shop) {
        if (InputManager* input = InputManager::Instance()) {
            touchToken = input->OnInputStart.Add([this](blob::Vector2 p) { OnTouchScreen(p); });
            releaseToken = input->OnInputEnd.Add([this](blob::Vector2 p) { OnResetTimer(p); });
        }
    }
}

void PlayingPanel::OnDestroy() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->OnLevelWin.Remove(winToken);
        levels->OnLevelLose.Remove(loseToken);
    }
    if (InputManager* input = InputManager::Instance()) {
        // These tokens stay 0 when the shop switch was off or there was no input manager at init.
        if (touchToken) input->OnInputStart.Remove(touchToken);
        if (releaseToken) input->OnInputEnd.Remove(releaseToken);
    }
}

void PlayingPanel::OnGameWin() {
    blob::PanelManager::Instance()->Open<WinPanel>();
    PlayFinishParticles();
}

void PlayingPanel::OnGameLose() {
    blob::PanelManager::Instance()->Open<LosePanel>();
    PlayFinishParticles();
}

void PlayingPanel::PlayFinishParticles() {
    for (blob::ParticleSystem* effect : FinishParticles)
        if (effect) effect->Play();
}

void PlayingPanel::OnTouchScreen(blob::Vector2) {
    m_countdown = false;
    // The refill happens on press, so the count that starts on release relies on a press having
    // come first.
    m_currentTime = m_waitingTime;
}

void PlayingPanel::OnResetTimer(blob::Vector2) { m_countdown = true; }

void PlayingPanel::PanelUpdate() {
    if (!m_countdown) return;
    m_currentTime -= blob::Time::DeltaTime();
    if (m_currentTime >= 0) return;
    if (m_shopButton) m_shopButton->SetActive(true);
    // Stops the timer, so the button is not activated again every frame; a later touch can start a
    // new count.
    m_countdown = false;
}
