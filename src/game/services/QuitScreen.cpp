/*
 * Builds the quit panel in code and runs its opening and closing. Create lays out the nodes and
 * fills the button pointers, which Wire binds to OnSure and OnStay. OpenPanel hides the push
 * video, opens the card and the exit advertisement and stops time, saving what it changed. OnStay
 * undoes this from the saved values, while OnSure restores nothing and asks the application to
 * quit.
 */
#include "game/services/QuitScreen.h"

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/services/AdsName.h"
#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;

namespace {
constexpr float QUIT_CARD_RATE = 0.7f;  // share of the screen width for the native card
}

QuitScreen* QuitScreen::Create(Node* canvasRoot) {
    Scene::BuildScope build(canvasRoot->GetScene());
    Image* dim = UiFactory::CreateImage(canvasRoot, "QuitScreen", {}, Color(0.03f, 0.03f, 0.08f, 0.72f));
    UiFactory::Rect(dim->NodePtr())->Stretch();
    // Wire binds only buttons that are already assigned, so OnCreate has to run after the three
    // pointers below are filled.
    auto* screen = dim->GetNode().AddComponent<QuitScreen>();
    screen->SetFullScreen(true);
    // Above the native card, which takes the bottom of the screen.
    Image* card = UiFactory::CreateImage(dim->NodePtr(), "Card", "rounded", Color::FromHex(0xFFF6E8));
    UiFactory::Rect(card->NodePtr())->Place({0.5f, 0.5f}, {0, 330}, {860, 600});
    Text* title = UiFactory::CreateText(card->NodePtr(), "Title", "Leave the game?", 72, Color::FromHex(0x4A3B5C));
    UiFactory::Rect(title->NodePtr())->Place({0.5f, 1}, {0, -90}, {780, 110});
    title->SetAlignment(TextAlign::Center);
    Text* note = UiFactory::CreateText(card->NodePtr(), "Note", "Your blobs wait for you.", 44, Color::FromHex(0x7D6E8F));
    UiFactory::Rect(note->NodePtr())->Place({0.5f, 1}, {0, -215}, {780, 70});
    note->SetAlignment(TextAlign::Center);
    screen->btn_sure = UiFactory::CreateButton(card->NodePtr(), "Sure", "Quit", Color::FromHex(0x9AA3B5), 56);
    UiFactory::Rect(screen->btn_sure->NodePtr())->Place({0.5f, 0}, {-200, 70}, {340, 140});
    screen->btn_stay = UiFactory::CreateButton(card->NodePtr(), "Stay", "Stay", Color::FromHex(0x3DBE6B), 56);
    UiFactory::Rect(screen->btn_stay->NodePtr())->Place({0.5f, 0}, {200, 70}, {340, 140});
    Image* closeBg = UiFactory::CreateImage(card->NodePtr(), "Close", "circle", Color::FromHex(0xE85D75));
    UiFactory::Rect(closeBg->NodePtr())->Place({1, 1}, {-10, -10}, {110, 110});
    screen->btn_close = closeBg->GetNode().AddComponent<Button>();
    screen->btn_close->SetTargetGraphic(closeBg);
    Image* cross = UiFactory::CreateImage(closeBg->NodePtr(), "Cross", "close", Color::White());
    // Touches pass through the cross to the circle beneath it, which is the button's target
    // graphic.
    cross->SetRaycastTarget(false);
    UiFactory::Rect(cross->NodePtr())->Stretch({26, 26, 26, 26});
    return screen;
}

void QuitScreen::OnCreate() {
    Panel::OnCreate();
    Wire();
}

void QuitScreen::Wire() {
    // Whatever was attached before goes: these three buttons do only this.
    if (btn_sure) {
        btn_sure->onClick.Clear();
        btn_sure->onClick.Add([this] { OnSure(); });
    }
    for (Button* b : {btn_stay, btn_close}) {
        if (!b) continue;
        b->onClick.Clear();
        b->onClick.Add([this] { OnStay(); });
    }
}

void QuitScreen::OpenPanel() {
    // A second opening would save the time scale of 0, and OnStay would then leave the game
    // stopped.
    if (isShow) return;
    if (PanelManager* panels = PanelManager::Instance()) panels->Open(this);
    isShow = true;
    // Cleared at each opening; otherwise a push video hidden on an earlier visit would be opened
    // by a later OnStay.
    needOpenPush = false;
    OriginAdsRect* layout = OriginAdsRect::Instance;
    if (OriginAdsRect::isPushItemOpen && layout) {
        // Remembered here because PushVisible(false) clears isPushItemOpen, leaving OnStay no
        // other trace that the video was open.
        needOpenPush = true;
        layout->PushVisible(false, true);
    }
    if (layout) layout->ShowAds_Portrait(AdsName::load_msg, QUIT_CARD_RATE);
    RegionalAdsSdk::Current().Open(AdsName::exit_game);
    // Read before it is set to 0. The game may be running at a speed other than 1, or already be
    // stopped.
    _initialTimescale = Time::TimeScale();
    Time::SetTimeScale(0);
}

void QuitScreen::OnSure() {
    isShow = false;
    if (App::Exists()) App::Get().Quit();
}

// Serves the Stay and close buttons, and also the back key, which OriginAdsRect sends here while
// isShow is true.
void QuitScreen::OnStay() {
    isShow = false;
    if (PanelManager* panels = PanelManager::Instance()) panels->Close(this);
    if (OriginAdsRect* layout = OriginAdsRect::Instance) {
        layout->HideAds(AdsName::load_msg);
        // Only a video that OpenPanel itself hid comes back.
        if (needOpenPush) layout->PushVisible(true, true);
    }
    Time::SetTimeScale(_initialTimescale);
}
