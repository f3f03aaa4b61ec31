#include "game/blobs/PlaySystemsBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/ComboManager.h"
#include "game/level/MultiplierSpawner.h"
#include "game/services/RegionalLauncherAds.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/QuitScreen.h"
#include "game/ui/WordingPanel.h"
#include "ports/SimulatedRegionalAdsSdk.h"
#include "ports/desktop/RegionalAdsOverlay.h"

using namespace blob;

namespace {
constexpr int PLAY_CANVAS_ORDER = 50;  // above the screens, below pop-ups and advertisements
constexpr int POPUP_CANVAS_ORDER = 200;
constexpr float GATE_BELOW_LAUNCHER = 4.5f;
}

void BuildPlaySystems(Scene& scene) {
    Scene::BuildScope build(scene);
    // After each drop the launcher may open a full-screen advertisement through the SDK.
    BlobSpawner::BindAds(&RegionalLauncherAds::Shared());
    auto* combos = scene.CreateNode("ComboManager")->AddComponent<ComboManager>();
    combos->m_ComboFx = &ComboManager::DefaultComboFx();

    // Gates come a little under the launcher, so a dropped blob meets them at once, and
    // ride down with it.
    if (BlobSpawner* launcher = scene.FindObjectOfType<BlobSpawner>(true)) {
        Node* n = scene.CreateNode("MultiplierSpawner", launcher->NodePtr());
        n->SetLocalPosition({0, -GATE_BELOW_LAUNCHER, 0});
        n->AddComponent<MultiplierSpawner>()->maxX = launcher->maxX;
    }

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
