#pragma once
// The screen before a level: waits for the first touch, which starts the level. Its
// touch handler stays attached for the whole scene, open or not, and acts only while the
// level is NotPlaying, so a touch in any other state starts nothing.
#include "engine/core/Event.h"
#include "engine/ui/Panel.h"

namespace blob {
class Text;
}

class StartPanel : public blob::Panel {
public:
    blob::Text* BestScoreText = nullptr;

    void OnInputStart(blob::Vector2 position);
    // "Best: {0}" with the best score.
    void UpdateLayout();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    blob::EventToken inputStart = 0;
};
