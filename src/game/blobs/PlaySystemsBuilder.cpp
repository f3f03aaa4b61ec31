#include "game/blobs/PlaySystemsBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/ComboManager.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/QuitScreen.h"
#include "game/ui/WordingPanel.h"
#include "ports/SimulatedRegionalAdsSdk.h"
#include "ports/desktop/RegionalAdsOverlay.h"

using namespace blob;

namespace {
constexpr int PLAY_CANVAS_ORDER = 50;  // above the screens, below pop-ups and advertisements
constexpr int POPUP_CANVAS_ORDER = 200;
}

void BuildPlaySystems(Scene& scene) {
    Scene::BuildScope build(scene);
    auto* combos = scene.CreateNode("ComboManager")->AddComponent<ComboManager>();
    combos->m_ComboFx = &ComboManager::DefaultComboFx();

    Canvas* canvas = UiFactory::CreateCanvas(scene, "PlayCanvas", PLAY_CANVAS_ORDER);
    WordingPanel::Create(canvas->NodePtr());

    // The back key's quit screen and the native card layout around it.
    Canvas* popups = UiFactory::CreateCanvas(scene, "PopupCanvas", POPUP_CANVAS_ORDER);
    auto* layout = scene.CreateNode("OriginAdsRect")->AddComponent<OriginAdsRect>();
    layout->quitScreen = QuitScreen::Create(popups->NodePtr());
    RectTransform* push = UiFactory::CreateRect(popups->NodePtr(), "PushItem");
    push->Place({1, 0.5f}, {-30, -200}, {240, 240});  // the push video's corner, right of the field
    push->SetPivot({1, 0.5f});
    layout->pushItem = push;

    if (auto* simulated = dynamic_cast<SimulatedRegionalAdsSdk*>(&RegionalAdsSdk::Current()))
        RegionalAdsOverlay::Create(scene, *simulated);
}
