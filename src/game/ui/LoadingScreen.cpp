/*
 * Builds the loading page once and leaves a LoadingLook component on it to animate it.
 * BuildLoadingScreen creates the nodes and hands the component the three blob images, the bar's
 * fill image and the preload settings. From then on each Update warms one sound set, moves the
 * blobs and sets the bar from the elapsed time and the state of the remote config.
 */
#include "game/ui/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/services/PreLoadScene.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/ScreenLook.h"

using namespace blob;

namespace {

constexpr int LOADING_BLOBS = 3;
constexpr float LOADING_BOB_HEIGHT = 26, LOADING_BOB_SPEED = 5.0f;
// Until the records are in, the bar stops short of full.
constexpr float LOADING_WAITING_FILL = 0.85f;

// Holds plain pointers to nodes and settings it reads every frame, so the preload object must live
// as long as this component updates.
class LoadingLook : public Component {
public:
    const PreLoadScene* preload = nullptr;
    Node* blobs[LOADING_BLOBS] = {};
    Image* bar = nullptr;

protected:
    void Update() override {
        WarmNextSoundSet();
        const float t = Time::UnscaledTime();
        for (int i = 0; i < LOADING_BLOBS; ++i) {
            if (!blobs[i]) continue;
            // The negative half of the sine is cut to 0, so a blob rests on its base line for half
            // of each cycle. The 0.9 radian shift at speed 5 makes each blob trail the one before
            // it by 0.18 seconds.
            const float lift = std::max(0.0f, std::sin(t * LOADING_BOB_SPEED - float(i) * 0.9f)) * LOADING_BOB_HEIGHT;
            blobs[i]->SetLocalPosition({0, lift, 0});
        }
        if (!bar) return;
        // The floor of 0.01 keeps the division below from dividing by zero; without preload
        // settings the bar takes one second.
        const float wait = preload ? std::max(preload->minDuration, 0.01f) : 1.0f;
        const float timed = std::min(Time::GameTime() / wait, 1.0f);
        // With a wait of 2 seconds, 1.9 seconds in gives 0.95, but the bar stays at 0.85 until the
        // config is loaded and then jumps to the timed value.
        bar->SetFillAmount(RemoteConfigLoader::IsLoaded() ? timed : std::min(timed, LOADING_WAITING_FILL));
    }

private:
    // The game's sounds are synthesised on first use; doing it here, one set a frame,
    // keeps that work out of the game scene's first frame.
    void WarmNextSoundSet() {
        const auto& sets = SoundBank::SetNames();
        // Called only for its side effect of making the clips; the index stops at the end of the
        // list, so later frames do nothing here.
        if (nextSoundSet < sets.size()) SoundBank::Shared().Clips(sets[nextSoundSet++]);
    }

    std::size_t nextSoundSet = 0;
};

}  // namespace

void BuildLoadingScreen(Scene& scene, const PreLoadScene* preload) {
    using namespace screens;
    Scene::BuildScope build(scene);
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Loading Canvas");
    Node* page = canvas->NodePtr();
    auto* look = page->AddComponent<LoadingLook>();
    look->preload = preload;

    const Color colours[LOADING_BLOBS] = {PINK, ORANGE, BLUE};
    Node* row = Group(page, "Blobs", {0.5f, 0.5f}, {0, 180}, {420, 160});
    for (int i = 0; i < LOADING_BLOBS; ++i) {
        // The body's whole local position is overwritten every frame, so the sideways placement
        // lives in this parent slot: anchors 0, 0.5 and 1 across the row.
        Node* slot = Group(row, "Blob " + std::to_string(i + 1), {float(i) * 0.5f, 0}, {0, 0}, {120, 120});
        look->blobs[i] = Icon(slot, "Body", "circle", {0.5f, 0.5f}, {0, 0}, {120, 120}, colours[i])->NodePtr();
    }
    RimmedText(page, "Title", "Blob Merge", 130, {0.5f, 0.5f}, {0, -20}, {1000, 170});

    Node* card = RoundedCard(page, "Loading Card", {0.5f, 0}, {0, 260}, {640, 150});
    TextIn(card, "Label", "Loading…", 44, MUTED, TextAlign::Center, {0.5f, 1}, {0, -14}, {600, 60});
    Image* track = UiFactory::CreateImage(card, "Track", "rounded", TRACK);
    track->SetBorderScale(0.2f);
    track->SetRaycastTarget(false);
    Box(track->NodePtr(), {0.5f, 0}, {0, 26}, {540, 36});
    Image* fill = UiFactory::CreateImage(track->NodePtr(), "Fill", {}, GREEN);
    fill->SetType(ImageType::Filled);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    UiFactory::Rect(fill->NodePtr())->Stretch({8, 8, 8, 8});
    look->bar = fill;
}
