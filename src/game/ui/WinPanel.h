#pragma once
// The screen of a won level: level, score and best score. Closing it completes the level
// (on to the next one) and returns to the start screen. With the Leaderboard switch on it
// closes itself as it opens, since the leaderboard takes its place; that needs a
// leaderboard to be there, so without one the win screen stays.
#include "engine/ui/Panel.h"

namespace blob {
class Text;
}

class WinPanel : public blob::Panel {
public:
    blob::Text* LevelText = nullptr;
    blob::Text* ScoreText = nullptr;
    blob::Text* BestScoreText = nullptr;
    // The screen that replaces this one under the Leaderboard switch; none yet.
    blob::Panel* leaderboardPanel = nullptr;

    void OnCloseClick();
    void UpdateLayout();

protected:
    void OnOpen() override;
};
