#pragma once
// The screen during play: opens the win or lose screen when the level ends, and reveals
// the shop button after m_waitingTime seconds without a touch (with the Shop switch on;
// the first count starts when the first touch ends, and nothing hides the button again).
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Panel.h"

namespace blob {
class ParticleSystem;
}

class PlayingPanel : public blob::Panel {
public:
    std::vector<blob::ParticleSystem*> FinishParticles;
    blob::Node* m_shopButton = nullptr;
    float m_waitingTime = 5;
    float m_currentTime = 0;
    bool m_countdown = false;

    void OnGameWin();
    void OnGameLose();
    void PlayFinishParticles();
    void OnTouchScreen(blob::Vector2 position);
    void OnResetTimer(blob::Vector2 position);

protected:
    void OnInit() override;
    void PanelUpdate() override;
    void OnDestroy() override;

private:
    blob::EventToken winToken = 0, loseToken = 0, touchToken = 0, releaseToken = 0;
};
