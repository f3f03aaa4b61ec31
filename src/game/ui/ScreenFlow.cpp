#include "game/ui/ScreenFlow.h"

#include "engine/ui/PanelManager.h"
#include "framework/LevelManager.h"
#include "game/ui/StartPanel.h"

namespace screens {

void CloseResultScreen(blob::Panel* resultScreen) {
    // A second press while it closes must not complete the next level as well.
    if (resultScreen && !resultScreen->IsOpen()) return;
    if (auto* levels = Hypercasual::Core::LevelManager::Instance()) levels->CompleteLevel();
    blob::PanelManager* panels = blob::PanelManager::Instance();
    if (!panels) return;
    panels->Close(resultScreen);
    panels->Open<StartPanel>();
}

}  // namespace screens
