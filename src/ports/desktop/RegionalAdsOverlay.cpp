/*
 * Mirrors the state of the simulated regional SDK as UI nodes and passes the player's button
 * presses back to it. Create builds the tree once with its parts hidden; native cards are added
 * when first needed. After that Update reads the SDK and shows, hides, places or relabels the
 * nodes, so the countdown and the results stay with the SDK. Outside its own nodes the overlay
 * changes the global time scale, which Pause saves and Resume gives back. The SDK is held by plain
 * pointer and must outlive the overlay.
 */
#include "ports/desktop/RegionalAdsOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ports/SimulatedRegionalAdsSdk.h"

namespace blob {

namespace {

constexpr Color AD_DIM = Color(0.02f, 0.02f, 0.05f, 0.88f);
constexpr Color AD_CARD = Color::FromHex(0x2B2F3A);
constexpr Color PLACEHOLDER = Color::FromHex(0xF3E9C6, 0.92f);
constexpr Color PLACEHOLDER_TEXT = Color::FromHex(0x6B5B2E);
constexpr Color BUTTON_GREEN = Color::FromHex(0x3DBE6B);
constexpr Color BUTTON_GREY = Color::FromHex(0x7C8494);

const char* KindText(AdKind kind, bool failed) {
    if (failed) return "failed to play";
    return kind == AdKind::Rewarded ? "rewarded video" : "full screen";
}

}  // namespace

RegionalAdsOverlay* RegionalAdsOverlay::Create(Scene& scene, SimulatedRegionalAdsSdk& sdk) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "RegionalAdsOverlay", SORTING_ORDER);
    auto* overlay = canvas->GetNode().AddComponent<RegionalAdsOverlay>();
    overlay->sdk = &sdk;
    overlay->canvas = canvas;
    overlay->Build();
    return overlay;
}

// Each call also appends the card's label to cardLabels, and SyncCards finds a label by the index
// of its card. A card that does not go into the cards list must have its label taken out again, as
// Build does for the banner.
Node* RegionalAdsOverlay::MakeCard(Node* parent, const std::string& name) {
    Image* card = UiFactory::CreateImage(parent, name, "rounded", PLACEHOLDER);
    card->SetRaycastTarget(true);  // a press on an advertisement does not reach the game
    Text* label = UiFactory::CreateText(card->NodePtr(), "Label", "", 36, PLACEHOLDER_TEXT);  // "advertisement" fits a 300 px card
    UiFactory::Rect(label->NodePtr())->Stretch({12, 12, 12, 12});
    label->SetAlignment(TextAlign::Center);
    label->SetVerticalAlignment(TextVerticalAlign::Middle);
    label->SetWrap(true);
    cardLabels.push_back(label);
    card->GetNode().SetActive(false);
    return card->NodePtr();
}

// Creation order is drawing order: dims, native cards with the banner, the advertisement, then the
// exit dialog on top. Moving a block changes what covers what.
void RegionalAdsOverlay::Build() {
    UiFactory::Rect(NodePtr())->Stretch();
    // Highlight dims first, so that every card draws above them.
    for (int i = 0; i < 4; ++i) {
        Image* dim = UiFactory::CreateImage(NodePtr(), "HighlightDim", {}, Color(0, 0, 0, 0.6f));
        // Presses go through the dimming to whatever lies under it.
        dim->SetRaycastTarget(false);
        dim->GetNode().SetActive(false);
        highlightDims.push_back(dim);
    }

    // Native cards and the banner lie under every full-screen card.
    RectTransform* cardLayer = UiFactory::CreateRect(NodePtr(), "NativeCards");
    cardLayer->Stretch();
    cardsRoot = cardLayer->NodePtr();
    bannerRoot = MakeCard(cardsRoot, "Banner");
    cardLabels.pop_back();  // the banner keeps its own fixed label
    bannerRoot->GetComponentInChildren<Text>()->SetText("Banner advertisement");

    // The full-screen card.
    Image* dim = UiFactory::CreateImage(NodePtr(), "Advertisement", {}, AD_DIM);
    UiFactory::Rect(dim->NodePtr())->Stretch();
    adRoot = dim->NodePtr();
    Image* card = UiFactory::CreateImage(adRoot, "Card", "rounded", AD_CARD);
    UiFactory::Rect(card->NodePtr())->Place({0.5f, 0.5f}, {0, 0}, {860, 1000});
    adTitle = UiFactory::CreateText(card->NodePtr(), "Title", "Advertisement", 84);
    UiFactory::Rect(adTitle->NodePtr())->Place({0.5f, 1}, {0, -140}, {800, 120});
    adTitle->SetAlignment(TextAlign::Center);
    adDetail = UiFactory::CreateText(card->NodePtr(), "Detail", "", 44, Color::FromHex(0xC9CFDA));
    // SyncAd rebuilds this string in place; up to 64 characters it reuses the storage and
    // allocates nothing.
    detailText.reserve(64);
    adDetail->ReserveText(64);
    UiFactory::Rect(adDetail->NodePtr())->Place({0.5f, 1}, {0, -250}, {800, 80});
    adDetail->SetAlignment(TextAlign::Center);
    countdown = UiFactory::CreateText(card->NodePtr(), "Countdown", "", 200);
    UiFactory::Rect(countdown->NodePtr())->Place({0.5f, 0.5f}, {0, -20}, {400, 260});
    countdown->SetAlignment(TextAlign::Center);
    countdown->SetVerticalAlignment(TextVerticalAlign::Middle);
    closeButton = UiFactory::CreateButton(card->NodePtr(), "Close", "Close", BUTTON_GREEN, 60);
    UiFactory::Rect(closeButton->NodePtr())->Place({0.5f, 0}, {0, 170}, {420, 140});
    // Close and Skip make the same call; the SDK decides from its own countdown whether the
    // advertisement was watched or closed early.
    closeButton->OnClick().Add([this] { sdk->DismissShown(); });
    skipButton = UiFactory::CreateButton(card->NodePtr(), "Skip", "Skip", BUTTON_GREY, 44);
    UiFactory::Rect(skipButton->NodePtr())->Place({0.5f, 0}, {0, 120}, {260, 100});
    skipButton->OnClick().Add([this] { sdk->DismissShown(); });
    adRoot->SetActive(false);

    // The payment service's exit dialog.
    Image* exitDim = UiFactory::CreateImage(NodePtr(), "ExitDialog", {}, AD_DIM);
    UiFactory::Rect(exitDim->NodePtr())->Stretch();
    exitRoot = exitDim->NodePtr();
    Image* exitCard = UiFactory::CreateImage(exitRoot, "Card", "rounded", AD_CARD);
    UiFactory::Rect(exitCard->NodePtr())->Place({0.5f, 0.5f}, {0, 0}, {800, 520});
    Text* ask = UiFactory::CreateText(exitCard->NodePtr(), "Question", "Quit the game?", 64);
    UiFactory::Rect(ask->NodePtr())->Place({0.5f, 1}, {0, -130}, {760, 120});
    ask->SetAlignment(TextAlign::Center);
    quitButton = UiFactory::CreateButton(exitCard->NodePtr(), "Quit", "Quit", BUTTON_GREY, 56);
    UiFactory::Rect(quitButton->NodePtr())->Place({0.5f, 0}, {-190, 120}, {320, 130});
    quitButton->OnClick().Add([this] {
        sdk->CloseExitDialog();
        // Without an App the button only closes the dialog.
        if (App::Exists()) App::Get().Quit();
    });
    stayButton = UiFactory::CreateButton(exitCard->NodePtr(), "Stay", "Stay", BUTTON_GREEN, 56);
    UiFactory::Rect(stayButton->NodePtr())->Place({0.5f, 0}, {190, 120}, {320, 130});
    stayButton->OnClick().Add([this] { sdk->CloseExitDialog(); });
    exitRoot->SetActive(false);
}

// Takes a pixel rectangle measured from the top left and places the node by its bottom left corner
// in canvas units. With scale 2 and a screen 1000 high, a rectangle at (100, 200) of 300 by 100
// gets the position (50, 350), from (1000 - 200 - 100) / 2, and the size 150 by 50.
void RegionalAdsOverlay::PlaceAtPixels(Node* node, float x, float y, float w, float h) const {
    const float scale = canvas->ScaleFactor();
    const float screenHeight = canvas->ScreenSize().y;
    RectTransform* rt = UiFactory::Rect(node);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x / scale, (screenHeight - y - h) / scale});  // the SDK counts from the top
    rt->SetSizeDelta({w / scale, h / scale});
}

void RegionalAdsOverlay::Update() {
    if (!sdk) return;
    SyncAd();
    SyncCards();
    SyncHighlight();
    bannerRoot->SetActive(sdk->BannerShown());
    if (sdk->BannerShown()) {
        const Vector2 screen = canvas->ScreenSize();
        const float height = screen.x / BANNER_WIDTH_PER_HEIGHT;
        // Since y counts from the top, this start puts the strip on the bottom edge. Placing it at
        // each update keeps it there when the window is resized.
        PlaceAtPixels(bannerRoot, 0, screen.y - height, screen.x, height);
    }
    exitRoot->SetActive(sdk->ExitDialogOpen());
}

// An overlay destroyed while an advertisement is up would otherwise leave the time scale at 0.
void RegionalAdsOverlay::OnDestroy() { Resume(); }

// A full-screen advertisement covers the game on a phone, and the game stands still
// behind it; here too, by the time scale, given back exactly when the card goes.
void RegionalAdsOverlay::Pause() {
    // SyncAd calls this at each update while an advertisement is up. Without the guard the second
    // call would save 0 as the scale to give back, and the game would stay frozen.
    if (paused) return;
    paused = true;
    scaleBeforeAd = Time::TimeScale();
    Time::SetTimeScale(0);
}

void RegionalAdsOverlay::Resume() {
    // Also reached at updates with no advertisement, where giving back an old scale would
    // overwrite one set by other code.
    if (!paused) return;
    paused = false;
    Time::SetTimeScale(scaleBeforeAd);
}

void RegionalAdsOverlay::SyncAd() {
    const auto* shown = sdk->Shown();
    adRoot->SetActive(shown != nullptr);
    if (!shown) {
        Resume();
        // No countdown shows -1, so the next advertisement is sure to write its texts and buttons
        // at its first update.
        shownSeconds = -1;
        return;
    }
    Pause();
    // Rounding up makes the count read 3, 2, 1 and reach 0 only when the time is over. The small
    // subtraction absorbs floating-point residue: 2.0000001 shows as 2, not 3, and exactly 0 still
    // gives 0.
    const int seconds = static_cast<int>(std::ceil(sdk->SecondsLeft() - 1e-6));
    if (seconds == shownSeconds) return;  // texts change once a second, not every frame
    shownSeconds = seconds;
    detailText.assign(shown->placement).append(" - ").append(KindText(shown->kind, shown->failed));
    adDetail->SetText(detailText);
    countdown->SetText(seconds > 0 ? std::to_string(seconds) : "");
    // Close waits for zero, which a failed advertisement has from the start. Until then a rewarded
    // one can be skipped, while a full-screen one offers no button.
    closeButton->GetNode().SetActive(seconds == 0);
    skipButton->GetNode().SetActive(seconds > 0 && shown->kind == AdKind::Rewarded);
}

void RegionalAdsOverlay::SyncCards() {
    // The pool only grows: surplus cards are hidden below and used again later. A pooled card
    // belongs to a position in the SDK's list, not to a placement, so its label may have to
    // change.
    const auto& shown = sdk->NativeCards();
    while (cards.size() < shown.size()) cards.push_back(MakeCard(cardsRoot, "NativeCard"));
    const Vector2 screen = canvas->ScreenSize();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool on = i < shown.size();
        cards[i]->SetActive(on);
        if (!on) continue;
        const auto& c = shown[i];
        // A rectangle given for another window size is scaled to this screen.
        const float sx = c.windowWidth > 0 ? screen.x / c.windowWidth : 1.0f;
        // For a window 960 high on a screen 1920 high sy is 2, and y 100 lands at 200. Each axis
        // scales by itself, and a size of 0 leaves the pixels as they are.
        const float sy = c.windowHeight > 0 ? screen.y / c.windowHeight : 1.0f;
        PlaceAtPixels(cards[i], c.rect.x * sx, c.rect.y * sy, c.rect.width * sx, c.rect.height * sy);
        Text* label = cardLabels[i];
        if (label->GetText().rfind(c.placement, 0) != 0) label->SetText(c.placement + "\nnative advertisement");
    }
}

void RegionalAdsOverlay::SyncHighlight() {
    // An empty target list counts as off, because the box below would keep its inverted starting
    // values.
    const bool on = sdk->HighlightShowing() && !sdk->HighlightTargets().empty();
    for (Image* d : highlightDims) d->GetNode().SetActive(on);
    if (!on) return;
    // Dim everything but the box around the targets: four strips around it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ScreenRect& r : sdk->HighlightTargets()) {
        x0 = std::min(x0, float(r.x)), y0 = std::min(y0, float(r.y));
        x1 = std::max(x1, float(r.x + r.width)), y1 = std::max(y1, float(r.y + r.height));
    }
    const Vector2 s = canvas->ScreenSize();
    // On a screen of 1000 by 2000 with targets spanning x 100 to 300 and y 400 to 600, the top
    // strip is 400 high, the bottom one 1400, the left one 100 wide and the right one 700. A box
    // reaching past an edge gives that strip size 0 instead of a negative one.
    PlaceAtPixels(highlightDims[0]->NodePtr(), 0, 0, s.x, std::max(0.0f, y0));
    PlaceAtPixels(highlightDims[1]->NodePtr(), 0, y1, s.x, std::max(0.0f, s.y - y1));
    // The side strips are only as high as the box, since translucent strips that overlap would
    // look darker at the corners.
    PlaceAtPixels(highlightDims[2]->NodePtr(), 0, y0, std::max(0.0f, x0), y1 - y0);
    PlaceAtPixels(highlightDims[3]->NodePtr(), x1, y0, std::max(0.0f, s.x - x1), y1 - y0);
}

}  // namespace blob
