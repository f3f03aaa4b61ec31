#pragma once
// The screen of a lost level: level, how much of it was done, score and best score.
// Closing it completes the level and returns to the start screen.
#include "engine/ui/Panel.h"

namespace blob {
class Image;
class Text;
}  // namespace blob

class LosePanel : public blob::Panel {
public:
    blob::Text* LevelText = nullptr;
    blob::Text* AmountCompleteText = nullptr;
    blob::Text* ScoreText = nullptr;
    blob::Text* BestScoreText = nullptr;
    blob::Image* ProgressFill = nullptr;

    void OnCloseClick();
    void UpdateLayout();

protected:
    void OnOpen() override;
};
