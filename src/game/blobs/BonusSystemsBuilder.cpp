/*
 * Builds in code the interface around the playing screen: the column of bonus buttons, the merge
 * offer, settings, pop-ups, the sub-goal card and, in development builds, a developer panel.
 * BuildBonusSystems finds the PlayingPanel and passes its node, or the canvas above it, to one
 * builder per area; without that panel nothing is built. Each builder creates nodes, adds the
 * behaviour components and fills their public pointers, so the components depend on this wiring.
 * Pop-ups and the sub-goal card go on a separate canvas with a higher order.
 */
#include "game/blobs/BonusSystemsBuilder.h"

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/BonusButton.h"
#include "game/blobs/MultiplyBlobRV.h"
#include "game/blobs/RVBTN_MergeBigBlob.h"
#include "game/blobs/RainbowRV.h"
#include "game/blobs/ReshuffleRV.h"
#include "game/services/RVVisualFeedback.h"
#include "game/ui/GMPanel.h"
#include "game/ui/PlayingPanel.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/RvPanel.h"
#include "game/ui/ScreenLook.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SubGoalFinishPanel.h"
#include "game/ui/UiViewHandler.h"

using namespace blob;
using namespace screens;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
constexpr float BONUS_SIZE = 150;
constexpr float BADGE_SIZE = 64;
// Shared by the readiness look and the merge button itself, so both refer to the same rewarded
// placement.
constexpr const char* MERGE_PLACEMENT = "level_up_mfzs";
constexpr int BONUS_CANVAS_ORDER = 20;  // over the screens' canvas, under combos and pop-ups

// --------------------------------------------------------------- bonus buttons

// A round button: a white rim around a coloured disc, the badge at its top-right.
struct RoundButton {
    Button* button;
    Node* disc;
};

// The button's own image serves as the rim and the disc is a child at 86% of its size: at size 150
// the disc is 129 wide, which leaves a rim of 10.5 on each side. Both nodes are returned because
// clicks belong to the button while icons are placed on the disc.
RoundButton Round(Node* parent, const std::string& name, const Color& color, Vector2 anchor, Vector2 offset,
                  float size) {
    Button* b = UiFactory::CreateButton(parent, name, {}, CARD);
    b->GetComponent<Image>()->SetSprite("circle");
    Box(b->NodePtr(), anchor, offset, {size, size});
    Image* disc = Icon(b->NodePtr(), "Disc", "circle", CENTRE, {0, 0}, {size * 0.86f, size * 0.86f}, color);
    return {b, disc->NodePtr()};
}

// Builds the shared look and fills the pointers that BonusButton::Refresh switches. The bonus
// component is not added here: the caller must put it on a child node, where BonusButton::Init
// searches for it.
BonusButton* BuildBonusButton(Node* parent, const std::string& name, std::string_view icon, const Color& color,
                              float y, const char* placement) {
    RoundButton r = Round(parent, name, color, {0, 0}, {24, y}, BONUS_SIZE);
    // An empty icon name leaves the disc bare, which the multiply button uses to put its own text
    // there.
    if (!icon.empty()) Icon(r.disc, "Icon", icon, CENTRE, {0, 0}, {BONUS_SIZE * 0.52f, BONUS_SIZE * 0.52f});
    auto* button = r.button->NodePtr()->AddComponent<BonusButton>();
    button->rewardedType = placement;

    Image* badge = Icon(r.button->NodePtr(), "Amount Badge", "circle", {1, 1}, {8, 8}, {BADGE_SIZE, BADGE_SIZE}, PINK);
    Text* amount = TextIn(badge->NodePtr(), "Amount", "0", 40, Color::White(), TextAlign::Center, CENTRE, {0, 2},
                          {BADGE_SIZE, BADGE_SIZE});
    amount->SetOutlineWidth(3);
    amount->SetOutlineColor({0, 0, 0, 0.25f});
    button->m_amountText = amount;
    button->m_amountBadge = badge->NodePtr();

    // Same corner, offset and size as the amount badge. The two can share the spot because Refresh
    // shows one exactly when it hides the other: 2 charges show the number, 0 charges show the
    // video sign.
    Image* video = Icon(r.button->NodePtr(), "Video Badge", "circle", {1, 1}, {8, 8}, {BADGE_SIZE, BADGE_SIZE}, ORANGE);
    Icon(video->NodePtr(), "Video", "video", CENTRE, {0, 0}, {BADGE_SIZE * 0.62f, BADGE_SIZE * 0.62f});
    button->m_rvIcon = video->NodePtr();
    return button;
}

void BuildBonusButtons(Scene& scene, Node* playing) {
    Node* column = Group(playing, "Bonus Buttons", {0, 0}, {0, 0}, {220, 1920});
    // The three buttons stand 180 apart (560, 380, 200) and are 150 tall, so 30 stays free between
    // neighbours. A change to BONUS_SIZE needs these heights adjusted as well.
    BonusButton* rainbow = BuildBonusButton(column, "Rainbow Button", "rainbow", PURPLE, 560, "upgrade_dj_mfzs");
    scene.CreateNode("RainbowRV", rainbow->NodePtr())->AddComponent<RainbowRV>();

    BonusButton* reshuffle = BuildBonusButton(column, "Reshuffle Button", "whirlwind", Color::FromHex(0xE3F2FF), 380, "dj_mfzs");
    auto* whirl = scene.CreateNode("ReshuffleRV", reshuffle->NodePtr())->AddComponent<ReshuffleRV>();
    // Stores the address of what DefaultFx returns, so that object has to outlive the bonus.
    whirl->m_particulesFx = &ReshuffleRV::DefaultFx();

    BonusButton* multiply = BuildBonusButton(column, "Multiply Button", {}, ORANGE, 200, MultiplyBlobRV::PLACEMENT);
    // Relies on the node name given in Round; renaming the disc there would break this lookup.
    Node* disc = multiply->NodePtr()->Find("Disc");
    Text* x4 = RimmedText(disc, "X4", "X4", 60, CENTRE, {0, 2}, {BONUS_SIZE, BONUS_SIZE});
    auto* times = scene.CreateNode("MultiplyBlobRV", multiply->NodePtr())->AddComponent<MultiplyBlobRV>();
    // Hands the label over to the bonus, which can then change the text that starts as X4.
    times->m_textAmount = x4;
}

// --------------------------------------------------------------- merge offer

void BuildMergeOffer(Scene& scene, Node* playing) {
    Node* area = Group(playing, "RvPanel", BOTTOM, {0, 170}, {480, 120});
    auto* rvPanel = area->AddComponent<RvPanel>();
    Button* b = PillButton(area, "Merge Button", "video", "Merge!", GREEN, CENTRE, {0, 0}, {440, 116});
    // The readiness look first: the merge button hides itself on creation after it.
    auto* feedback = b->NodePtr()->AddComponent<RVVisualFeedback>();
    feedback->adsName = MERGE_PLACEMENT;
    feedback->m_ButtonBackground = b->GetComponent<Image>();
    auto* merge = b->NodePtr()->AddComponent<RVBTN_MergeBigBlob>();
    merge->rewardedType = MERGE_PLACEMENT;

    // The handler sits on a node of its own rather than under the offer, and gets both the button
    // and its surrounding panel.
    auto* offer = scene.CreateNode("UiViewHandler")->AddComponent<UiViewHandler>();
    offer->m_RvMergeButton = merge;
    offer->m_RvPanel = rvPanel;
}

// --------------------------------------------------------------- settings

Toggle* SwitchRow(Node* card, const std::string& name, std::string_view icon, std::string_view label, float y,
                  const Color& color) {
    // Rows are 110 tall and the caller places them 130 apart, leaving 20 between them. Inside a
    // row the label starts at 124, which is the 96 wide disc plus a gap of 28.
    Node* row = Group(card, name, TOP, {0, y}, {700, 110});
    Image* disc = Icon(row, "Disc", "circle", LEFT, {0, 0}, {96, 96}, color);
    Icon(disc->NodePtr(), "Icon", icon, CENTRE, {0, 0}, {56, 56});
    TextIn(row, "Label", label, 52, INK, TextAlign::Left, LEFT, {124, 0}, {400, 110});
    Toggle* toggle = UiFactory::CreateToggle(row, "Toggle", true);
    Box(toggle->NodePtr(), RIGHT, {0, 0}, {88, 88});
    return toggle;
}

// The panel is placed on the canvas beside the playing screen, while the gear that opens it
// belongs to the playing screen. The click handlers capture the panel as a raw pointer, so it must
// live as long as the gear does.
void BuildSettings(Node* canvas, Node* playing) {
    RectTransform* root = UiFactory::CreateRect(canvas, "SettingsPanel");
    root->Stretch();
    auto* settings = root->GetNode().AddComponent<SettingsPanel>();
    settings->SetFullScreen(true);
    settings->SetAnimation(PanelAnimation::Pop);
    Dimmer(root->NodePtr());
    Node* card = RoundedCard(root->NodePtr(), "Card", CENTRE, {0, 40}, {860, 860});
    TextIn(card, "Title", "Settings", 76, INK, TextAlign::Center, TOP, {0, -40}, {760, 96});
    settings->soundToggle = SwitchRow(card, "Sound", "sound", "Sound", -170, BLUE);
    settings->musicToggle = SwitchRow(card, "Music", "music", "Music", -300, PURPLE);
    settings->vibrationToggle = SwitchRow(card, "Vibration", "vibrate", "Vibration", -430, TEAL);
    Button* privacy = PillButton(card, "GDPR Button", {}, "Privacy settings", HEADER, TOP, {0, -560}, {560, 96});
    privacy->onClick.Add([settings] { settings->ShowGDPRSettings(); });
    settings->GDPRButton = privacy->NodePtr();
    Button* done = PillButton(card, "Settings Done Button", "tick", "Done", GREEN, BOTTOM, {0, 44}, {460, 116});
    done->onClick.Add([settings] { settings->ClosePanel(); });

    RoundButton gear = Round(playing, "Settings Button", Color(0.1f, 0.13f, 0.22f, 0.35f), {1, 1}, {-36, -170}, 96);
    Icon(gear.disc, "Icon", "gear", CENTRE, {0, 0}, {60, 60});
    gear.button->onClick.Add([settings] { settings->OpenPanel(); });
}

// --------------------------------------------------------------- sub-goal panel

void BuildSubGoalPanel(Node* canvas) {
    // The component sits on the holder and everything visible sits under Content, so hiding the
    // content leaves the component's own node active.
    Node* holder = Group(canvas, "SubGoalFinishPanel", CENTRE, {0, 0}, {1080, 1920});
    UiFactory::Rect(holder)->Stretch();
    auto* subGoal = holder->AddComponent<SubGoalFinishPanel>();
    Node* content = Group(holder, "Content", CENTRE, {0, 0}, {1080, 1920});
    UiFactory::Rect(content)->Stretch();
    Dimmer(content);
    Node* card = RoundedCard(content, "Card", CENTRE, {0, 60}, {860, 860});
    Image* rim = Icon(card, "Icon Rim", "circle", TOP, {0, 110}, {232, 232}, CARD);
    Image* disc = Icon(rim->NodePtr(), "Icon Disc", "circle", CENTRE, {0, 0}, {204, 204}, Color::FromHex(0xFFF1D0));
    Icon(disc->NodePtr(), "Icon", "star", CENTRE, {0, 0}, {124, 124});
    // Both titles fill the same rectangle and are kept as separate nodes, so the panel can switch
    // between them; shown together they would overlap.
    subGoal->title[0] = TextIn(card, "Title Goal", "Goal reached!", 76, INK, TextAlign::Center, TOP, {0, -160},
                               {760, 96})->NodePtr();
    subGoal->title[1] = TextIn(card, "Title Offer", "A bigger blob!", 76, INK, TextAlign::Center, TOP, {0, -160},
                               {760, 96})->NodePtr();
    subGoal->txt_goalScore = TextIn(card, "Goal", "0", 170, HEADER, TextAlign::Center, TOP, {0, -290}, {760, 200});
    // Get and Close share the bottom slot at height 60, so they too are meant for different states
    // of the card. Double stands 140 higher; with buttons 124 tall that leaves 16 between it and
    // Get.
    subGoal->button_Get = PillButton(card, "Get Button", "tick", "Collect", GREEN, BOTTOM, {0, 60}, {520, 124})->NodePtr();
    Button* twice = PillButton(card, "Double Button", "video", "Get it!", ORANGE, BOTTOM, {0, 200}, {520, 124});
    subGoal->button_DoubleGet = twice->NodePtr();
    Button* close = PillButton(card, "Close Button", {}, "No, thanks", MUTED, BOTTOM, {0, 60}, {420, 100});
    subGoal->button_Close = close->NodePtr();
    subGoal->content = content;
    subGoal->panel = card;
    subGoal->button_Get->GetComponent<Button>()->onClick.Add([subGoal] { subGoal->Hide(); });
    twice->onClick.Add([subGoal] { subGoal->DoubleGet(); });
    close->onClick.Add([subGoal] { subGoal->Close(); });
    // The card starts hidden, after all pointers and click handlers have been set.
    content->SetActive(false);
}

// --------------------------------------------------------------- pop-ups and developer panel

void BuildPopUps(Scene& scene, Node* canvas) {
    RectTransform* root = UiFactory::CreateRect(canvas, "PopUpPanel");
    root->Stretch();
    auto* popUps = root->GetNode().AddComponent<PopUpPanel>();
    popUps->SetOpenAtStart(true);
    popUps->SetAnimation(PanelAnimation::None);
    RectTransform* content = UiFactory::CreateRect(root->NodePtr(), "Content");
    content->Stretch();
    // The holder for the pop-ups is assigned before the PopUpManager node is created below.
    popUps->content = content->NodePtr();
    scene.CreateNode("PopUpManager")->AddComponent<PopUpManager>();
}

// The opening button is a child of the holder and not of the card, so it stays on screen while the
// card is hidden.
void BuildGMPanel(Node* canvas) {
    Node* holder = Group(canvas, "GMPanel", CENTRE, {0, 0}, {1080, 1920});
    UiFactory::Rect(holder)->Stretch();
    auto* gm = holder->AddComponent<GMPanel>();
    Node* card = RoundedCard(holder, "Panel", CENTRE, {0, 0}, {700, 620});
    TextIn(card, "Title", "Developer", 64, INK, TextAlign::Center, TOP, {0, -30}, {600, 80});
    Button* noAds = PillButton(card, "Remove Ads", {}, "Remove ads", PINK, TOP, {0, -150}, {520, 110});
    noAds->onClick.Add([gm] { gm->RemoveAds(); });
    Button* coins = PillButton(card, "Coins", "coin", "10000 coins", ORANGE, TOP, {0, -280}, {520, 110});
    coins->onClick.Add([gm] { gm->Buy10000Coins(); });
    // Shows the size-up card as the launcher offers it, to look at without waiting for it.
    Button* goal = PillButton(card, "Sub-goal", "star", "Goal card", GREEN, TOP, {0, -390}, {520, 110});
    goal->onClick.Add([gm] {
        // The developer card is hidden first because both cards are centred on the same canvas.
        // Instance is checked since the goal panel may not exist when the button is pressed.
        gm->Hide();
        if (SubGoalFinishPanel::Instance) SubGoalFinishPanel::Instance->DisPlay("64", 2, {});
    });
    Button* hide = PillButton(card, "Hide", {}, "Close", MUTED, BOTTOM, {0, 20}, {360, 80});
    hide->onClick.Add([gm] { gm->Hide(); });
    gm->panel = card;
    card->SetActive(false);
    Button* open = PillButton(holder, "GM Button", {}, "GM", INK, {0, 1}, {24, -170}, {110, 80});
    open->onClick.Add([gm] { gm->Display(); });
}

}  // namespace

void BuildBonusSystems(Scene& scene) {
    // Held until the function returns, so the scope covers every builder below and also ends on
    // the early return.
    Scene::BuildScope build(scene);
    PlayingPanel* playing = scene.FindObjectOfType<PlayingPanel>(true);
    if (!playing) return;  // the buttons live on the playing screen
    // The settings panel becomes a sibling of the playing panel, so the playing panel must already
    // have a parent here.
    Node* screensCanvas = playing->GetNode().Parent();
    BuildBonusButtons(scene, playing->NodePtr());
    BuildMergeOffer(scene, playing->NodePtr());
    BuildSettings(screensCanvas, playing->NodePtr());

    // Modal cards above the screens and the combo wordings.
    Node* overlay = UiFactory::CreateCanvas(scene, "Bonus Canvas", BONUS_CANVAS_ORDER)->NodePtr();
    BuildPopUps(scene, overlay);
    BuildSubGoalPanel(overlay);
    // Exists is tested before Get, so a scene built without an App simply goes without the
    // developer panel.
    if (App::Exists() && App::Get().IsDevBuild()) BuildGMPanel(overlay);
}
