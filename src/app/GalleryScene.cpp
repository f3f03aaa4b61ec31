/*
 * Assembles the gallery scene and keeps it moving. BuildGalleryScene creates the canvas, the input
 * nodes and a GalleryDriver, then hands the driver's GalleryParts to the section builders, which
 * store in it the widgets to animate. After that the driver's Update sets fills and labels from
 * game time and opens or closes the demo panel on unscaled time. Update uses the fill and label
 * pointers unchecked, so the widgets have to be built before it first runs.
 */
#include "app/GalleryScene.h"

#include <cmath>
#include <string>

#include "app/GalleryLayout.h"
#include "app/GallerySections.h"
#include "app/GalleryStage.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/InputPanel.h"
#include "game/blobs/InputManager.h"

namespace blob {

namespace {

using namespace gallery;

// Card tops and heights, top to bottom, on the 1920-unit tall reference page.
constexpr float GAP = 16;
// With the 112-unit header and the 16-unit gaps the cards start at 128, 614, 930, 1276 and 1682.
// The last one ends at 1892, so 28 units, one page margin, stay free at the bottom.
constexpr float WIDGETS_HEIGHT = 470, TEXTS_HEIGHT = 300, ICONS_HEIGHT = 330, WINDOW_HEIGHT = 390,
                SOUNDS_HEIGHT = 210;

constexpr float PANEL_FIRST_OPEN = 0.3f;  // seconds of real time
constexpr float PANEL_SHOWN = 3.2f, PANEL_HIDDEN = 1.2f;

std::string Inches(Vector2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f) in", p.x, p.y);
    return buf;
}

// Keeps the page alive: fills sweep, the panel opens and closes, touches are reported.
class GalleryDriver : public Component {
public:
    GalleryParts parts;

protected:
    void Start() override {
        InputManager* input = InputManager::Instance();
        if (!input) return;
        input->OnInputStart.Add([this](Vector2 p) { Report("touch down at " + Inches(p)); });
        input->OnTap.Add([this](Vector2 p) { Report("tap at " + Inches(p)); });
        input->OnSwipeLeft.Add([this] { Report("swipe left"); });
        input->OnSwipeRight.Add([this] { Report("swipe right"); });
        input->OnSwipeUp.Add([this] { Report("swipe up"); });
        input->OnSwipeDown.Add([this] { Report("swipe down"); });
    }

    void Update() override {
        const float t = Time::GameTime();
        // Swings between 0.35 and 0.95 about every 5.2 seconds and passes 0.65 at t = 1.
        const float bar = 0.65f + 0.3f * std::sin((t - 1) * 1.2f);
        parts.bar->SetFillAmount(bar);
        parts.barLabel->SetText(std::to_string(int(bar * 100 + 0.5f)) + "%");
        // Starts a quarter full, gains 0.3 a second and wraps at 1: 0.85 at t = 2, 0.15 at t = 3.
        const float sweep = std::fmod(0.25f + t * 0.3f, 1.0f);
        parts.radial->SetFillAmount(sweep);
        parts.radialLabel->SetText(std::to_string(int(sweep * 100)) + "%");
        parts.heart->SetFillAmount(0.6f + 0.35f * std::sin((t - 1) * 1.5f));
        CyclePanel();
    }

private:
    void CyclePanel() {
        const float now = Time::UnscaledTime();
        if (now < nextPanelChange || !parts.panel) return;
        PanelManager* panels = PanelManager::Instance();
        // Asks the panel for its state, because its own buttons can close it too. Left alone it
        // opens at about 0.3 s, closes at 3.5 and reopens at 4.7; closed by hand at 2.0, it opens
        // again at 3.5.
        if (parts.panel->IsOpen()) {
            panels->Close(parts.panel);
            nextPanelChange = now + PANEL_HIDDEN;
        } else {
            panels->Open(parts.panel);
            nextPanelChange = now + PANEL_SHOWN;
        }
    }

    void Report(const std::string& what) {
        parts.inputReadout->SetText("input panel: " + what);
        Log::Info("gallery: {}", what);
    }

    float nextPanelChange = PANEL_FIRST_OPEN;
};

}  // namespace

void BuildGalleryScene(Scene& scene) {
    Scene::BuildScope build(scene);
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Gallery Canvas");
    Node* page = canvas->NodePtr();
    // Behind every widget: presses that no widget takes are the play field's.
    scene.CreateNode("InputPanel", page)->AddComponent<Hypercasual::Core::InputPanel>();
    scene.CreateNode("InputManager")->AddComponent<InputManager>();

    auto* driver = scene.CreateNode("Gallery")->AddComponent<GalleryDriver>();
    // A reference, not a copy: the builders must write into the struct the driver reads.
    GalleryParts& parts = driver->parts;
    BuildHeader(page, parts);
    float top = HEADER_HEIGHT + GAP;
    BuildWidgets(page, top, WIDGETS_HEIGHT, parts);
    top += WIDGETS_HEIGHT + GAP;
    BuildTexts(page, top, TEXTS_HEIGHT);
    top += TEXTS_HEIGHT + GAP;
    BuildIcons(page, top, ICONS_HEIGHT);
    top += ICONS_HEIGHT + GAP;
    BuildWindow(page, top, WINDOW_HEIGHT, parts);
    top += WINDOW_HEIGHT + GAP;
    BuildSounds(page, top, SOUNDS_HEIGHT);
    // Comes last because window and windowCard are null until BuildWindow has set them.
    GalleryStage::Build(scene, canvas, parts.window, parts.windowCard);
}

void RegisterGalleryScene(App& app) { app.RegisterScene("gallery", [](Scene& s) { BuildGalleryScene(s); }); }

}  // namespace blob
