#pragma once
// The screen the field manager opens at the end of stages 4, 5 and 6 (with the
// MidTermProgression switch on and the Leaderboard switch off).
#include "engine/ui/Panel.h"

class UIMidTermProgression;

class MidTermProgressionPanel : public blob::Panel {
public:
    UIMidTermProgression* m_uiMidTermProgression = nullptr;

    // Bound to the continue button: closes only once that button shows.
    void ClosePanel();

protected:
    void OnInit() override;
    void OnOpen() override;
};
