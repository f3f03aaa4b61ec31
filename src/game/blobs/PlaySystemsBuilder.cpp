#include "game/blobs/PlaySystemsBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/ComboManager.h"
#include "game/ui/WordingPanel.h"
#include "ports/SimulatedRegionalAdsSdk.h"
#include "ports/desktop/RegionalAdsOverlay.h"

using namespace blob;

namespace {
constexpr int PLAY_CANVAS_ORDER = 50;  // above the screens, below pop-ups and advertisements
}

void BuildPlaySystems(Scene& scene) {
    Scene::BuildScope build(scene);
    auto* combos = scene.CreateNode("ComboManager")->AddComponent<ComboManager>();
    combos->m_ComboFx = &ComboManager::DefaultComboFx();

    Canvas* canvas = UiFactory::CreateCanvas(scene, "PlayCanvas", PLAY_CANVAS_ORDER);
    WordingPanel::Create(canvas->NodePtr());

    if (auto* simulated = dynamic_cast<SimulatedRegionalAdsSdk*>(&RegionalAdsSdk::Current()))
        RegionalAdsOverlay::Create(scene, *simulated);
}
