/*
 * Builds the node tree of each game screen under the canvas and returns its panel component. Each
 * builder follows the same path: PanelNode makes the stretched root, helpers place cards, icons
 * and texts under it, and the parts that change at run time are stored in fields of the panel or
 * its components. Texts such as "Level 1" or "0%" are just starting values. Button handlers
 * capture the panel pointer and call its methods, so the panel has to live as long as its buttons,
 * which are its descendants.
 */
#include "game/ui/GameScreensLayout.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/FillProgressSlider.h"
#include "game/level/LevelProgressAlterator.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MidTermProgressionPanel.h"
#include "game/ui/PlayingPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/ScreenLook.h"
#include "game/ui/StageProgressSlider.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIMidTermProgression.h"
#include "game/ui/WinPanel.h"

using namespace blob;

namespace screens {

namespace {

// Anchor points are fractions of the parent, with (0, 0) at the bottom left, so an offset of -150
// from TOP lies 150 units below the parent's top edge.
constexpr Vector2 TOP{0.5f, 1}, BOTTOM{0.5f, 0}, CENTRE{0.5f, 0.5f}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};

// A panel node stretched over the whole canvas.
template <class T>
T* PanelNode(Node* canvas, const std::string& name, bool openAtStart, PanelAnimation animation) {
    RectTransform* r = UiFactory::CreateRect(canvas, name);
    r->Stretch();
    T* panel = r->GetNode().AddComponent<T>();
    // The bar, the score and the start card pass true; the playing, result and mid-term panels
    // begin closed.
    panel->SetOpenAtStart(openAtStart);
    panel->SetAnimation(animation);
    return panel;
}

// A round badge with a number in it, for the level indicators.
Text* LevelBadge(Node* parent, const std::string& name, Vector2 anchor, Vector2 offset, const Color& color) {
    Image* disc = Icon(parent, name, "circle", anchor, offset, {96, 96}, color);
    // The text is returned, not the disc, since the number is what the caller has to change later.
    return RimmedText(disc->NodePtr(), "Number", "1", 46, CENTRE, {0, 2}, {96, 96});
}

// A result screen's card: dimmed field behind, the card in the middle, an icon on top.
Node* ResultCard(Node* panel, std::string_view icon, const Color& discColor, float height) {
    Dimmer(panel);
    Node* card = RoundedCard(panel, "Card", CENTRE, {0, 40}, {860, height});
    // Half over the card's top edge, a white rim around a pale disc.
    Image* rim = Icon(card, "Icon Rim", "circle", TOP, {0, 110}, {232, 232}, CARD);
    // 204 inside 232 leaves a white ring of 14 units all round.
    Image* disc = Icon(rim->NodePtr(), "Icon Disc", "circle", CENTRE, {0, 0}, {204, 204}, discColor);
    Icon(disc->NodePtr(), "Icon", icon, CENTRE, {0, 0}, {124, 124});
    return card;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The top of the play screen: level progress and score

LevelProgressPanel* BuildLevelProgressPanel(Node* canvas, bool devBuild) {
    auto* panel = PanelNode<LevelProgressPanel>(canvas, "LevelProgressPanel", true, PanelAnimation::None);
    Node* card = RoundedCard(panel->NodePtr(), "Bar Card", TOP, {0, -36}, {900, 124});

    Node* row = Group(card, "Stage Bar", CENTRE, {0, 0}, {600, 44});
    auto* stage = row->AddComponent<StageProgressSlider>();
    stage->indicatorsContainer = UiFactory::Rect(row);
    // The segment template stays hidden; Initialize copies it into the row.
    Image* segment = UiFactory::CreateImage(card, "Segment Template", "rounded", BLUE);
    segment->SetBorderScale(0.2f);
    segment->NodePtr()->SetActive(false);
    stage->indicatorTemplate = segment;
    // The badge covers 26 to 122 from the card's left edge and the 600-wide row starts at (900 -
    // 600) / 2 = 150, so they do not touch.
    stage->currentLevelIndicator = LevelBadge(card, "Current Level", LEFT, {26, 0}, BLUE);
    stage->nextLevelIndicator = LevelBadge(card, "Next Level", RIGHT, {-26, 0}, PURPLE);
    // On the white card 128 against 192 hardly showed which segments were lit.
    stage->indicatorAlhpaMin = 56;
    stage->indicatorAlhpaMax = 255;
    // Comes after the assignments above because Initialize copies the template into the container;
    // both must be set by then.
    stage->Initialize();
    panel->stageProgressSlider = stage;

    // The plain bar lies on the same spot as the stage row, and neither is hidden here. Its 0.75
    // equals the initial fill of FillProgressSlider, so the two agree before the first SetFill.
    Slider* slider = UiFactory::CreateSlider(card, "Fill Bar", 0.75f, BLUE);
    Box(slider->NodePtr(), CENTRE, {0, 0}, {600, 40});
    // A display, not a control: the player must not drag it, and the handle is hidden if there is
    // one.
    slider->SetInteractable(false);
    if (Node* handle = slider->NodePtr()->Find("Handle")) handle->SetActive(false);
    auto* fill = slider->NodePtr()->AddComponent<FillProgressSlider>();
    fill->slider = slider;
    panel->fillProgressSlider = fill;

    // Level stepping for development builds only, at the two ends of the bar.
    Node* dev = Group(panel->NodePtr(), "Dev Level Buttons", TOP, {0, -36}, {1060, 124});
    // The group is 1060 wide against the card's 900, 80 more on each side, so the 64-wide buttons
    // stand outside the card with 16 to spare.
    panel->previousLevelButtonDEBUG = PillButton(dev, "Previous Level Debug", {}, "<", MUTED, LEFT, {0, 0}, {64, 96});
    panel->nextLevelButtonDEBUG = PillButton(dev, "Next Level Debug", {}, ">", MUTED, RIGHT, {0, 0}, {64, 96});
    panel->previousLevelButtonDEBUG->onClick.Add([panel] { panel->OnPreviousLevelClick(); });
    panel->nextLevelButtonDEBUG->onClick.Add([panel] { panel->OnNextLevelClick(); });
    // The buttons exist in every build and both panel fields are set; a release build just keeps
    // their group inactive.
    dev->SetActive(devBuild);

    // Under the leaderboard the level number never moves: its card goes, the score stays.
    auto* alterator = panel->NodePtr()->AddComponent<LevelProgressAlterator>();
    // The card holds both bars and the badges but not the developer buttons, which hang from the
    // panel and stay when the card goes.
    alterator->m_LevelContainer = card;
    alterator->m_LevelProgressBar = row;
    return panel;
}

ScorePanel* BuildScorePanel(Node* canvas) {
    auto* panel = PanelNode<ScorePanel>(canvas, "ScorePanel", true, PanelAnimation::None);
    // Down the left side under the bar: the middle stays clear for the launcher's blob.
    const Vector2 topLeft{0, 1};
    // The bar card ends 36 + 124 = 160 below the top, so the score starts at 166; it ends at 290
    // and the pill follows at 292.
    panel->ScoreText = RimmedText(panel->NodePtr(), "Score", "0", 104, topLeft, {44, -166}, {460, 124});
    panel->ScoreText->SetAlignment(TextAlign::Left);
    Node* pill = RoundedCard(panel->NodePtr(), "Best Pill", topLeft, {40, -292}, {300, 60}, {1, 1, 1, 0.85f});
    Icon(pill, "Crown", "trophy", LEFT, {16, 0}, {40, 40}, ORANGE);
    // The crown ends at 16 + 40 = 56, leaving 10 before the text, which ends at 66 + 226 = 292 in
    // the 300-wide pill.
    panel->BestScoreText = TextIn(pill, "Best Score", "Best: 0", 34, INK, TextAlign::Left, LEFT, {66, 0}, {226, 60});
    return panel;
}

// ---------------------------------------------------------------------------------------
// Start and playing screens

StartPanel* BuildStartPanel(Node* canvas) {
    auto* panel = PanelNode<StartPanel>(canvas, "StartPanel", true, PanelAnimation::Pop);
    // Nothing here takes presses: the first touch must reach the input panel behind.
    Node* card = RoundedCard(panel->NodePtr(), "Card", BOTTOM, {0, 190}, {760, 300});
    Image* disc = Icon(card, "Play Disc", "circle", TOP, {0, 60}, {150, 150}, GREEN);
    Icon(disc->NodePtr(), "Play", "play", CENTRE, {6, 0}, {80, 80});
    TextIn(card, "Title", "Tap to play", 72, INK, TextAlign::Center, TOP, {0, -110}, {700, 90});
    panel->BestScoreText = TextIn(card, "Best Score", "Best: 0", 44, MUTED, TextAlign::Center, TOP, {0, -200},
                                  {700, 60});
    return panel;
}

PlayingPanel* BuildPlayingPanel(Node* canvas) {
    auto* panel = PanelNode<PlayingPanel>(canvas, "PlayingPanel", false, PanelAnimation::Fade);
    // Above the banner, which a phone keeps along the bottom edge.
    Button* shop = PillButton(panel->NodePtr(), "Shop Button", "shop", "Shop", ORANGE, {1, 0}, {-36, 190}, {230, 96});
    shop->NodePtr()->SetActive(false);
    // The panel keeps the node rather than the Button, so the hidden shop button can be switched
    // on later through this field.
    panel->m_shopButton = shop->NodePtr();
    return panel;
}

// ---------------------------------------------------------------------------------------
// Result screens

WinPanel* BuildWinPanel(Node* canvas) {
    auto* panel = PanelNode<WinPanel>(canvas, "WinPanel", false, PanelAnimation::Pop);
    panel->SetFullScreen(true);
    Node* card = ResultCard(panel->NodePtr(), "trophy", Color::FromHex(0xFFF1D0), 800);
    // The rows stack downward without overlap: 150 to 210, 215 to 311, 320 to 480, 480 to 540. The
    // button takes 48 to 176 from the bottom, so its top is at 800 - 176 = 624.
    panel->LevelText = TextIn(card, "Level", "Level 1", 48, MUTED, TextAlign::Center, TOP, {0, -150}, {760, 60});
    TextIn(card, "Title", "Level complete!", 76, INK, TextAlign::Center, TOP, {0, -215}, {760, 96});
    panel->ScoreText = TextIn(card, "Score", "0", 140, HEADER, TextAlign::Center, TOP, {0, -320}, {760, 160});
    panel->BestScoreText = TextIn(card, "Best Score", "Best : 0", 44, MUTED, TextAlign::Center, TOP, {0, -480},
                                  {760, 60});
    Button* next = PillButton(card, "Next Level Button", "play", "Continue", GREEN, BOTTOM, {0, 48}, {560, 128});
    next->onClick.Add([panel] { panel->OnCloseClick(); });
    return panel;
}

LosePanel* BuildLosePanel(Node* canvas) {
    auto* panel = PanelNode<LosePanel>(canvas, "LosePanel", false, PanelAnimation::Pop);
    panel->SetFullScreen(true);
    // 100 taller than the win card, which leaves room for the progress track and its percentage.
    Node* card = ResultCard(panel->NodePtr(), "restart", Color::FromHex(0xFFE3E8), 900);
    panel->LevelText = TextIn(card, "Level", "Level 1", 48, MUTED, TextAlign::Center, TOP, {0, -150}, {760, 60});
    TextIn(card, "Title", "So close!", 76, INK, TextAlign::Center, TOP, {0, -215}, {760, 96});
    Image* track = UiFactory::CreateImage(card, "Progress Track", "rounded", TRACK);
    track->SetBorderScale(0.25f);
    track->SetRaycastTarget(false);
    Box(track->NodePtr(), TOP, {0, -340}, {640, 48});
    Image* fill = UiFactory::CreateImage(track->NodePtr(), "Progress Fill", {}, BLUE);
    // The bar grows by fill amount, not by resizing, so its rectangle keeps its size; inset by 10
    // it is 620 by 28 in the 640 by 48 track.
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    UiFactory::Rect(fill->NodePtr())->Stretch({10, 10, 10, 10});
    panel->ProgressFill = fill;
    panel->AmountCompleteText = TextIn(card, "Amount Complete", "0% Complete", 40, INK, TextAlign::Center, TOP,
                                       {0, -398}, {760, 56});
    panel->ScoreText = TextIn(card, "Score", "0", 120, HEADER, TextAlign::Center, TOP, {0, -462}, {760, 140});
    panel->BestScoreText = TextIn(card, "Best Score", "Best: 0", 44, MUTED, TextAlign::Center, TOP, {0, -604},
                                  {760, 56});
    Button* again = PillButton(card, "Try Again Button", {}, "Try again", ORANGE, BOTTOM, {0, 44}, {560, 128});
    again->onClick.Add([panel] { panel->OnCloseClick(); });
    return panel;
}

// ---------------------------------------------------------------------------------------
// Mid-term screen

MidTermProgressionPanel* BuildMidTermProgressionPanel(Node* canvas) {
    auto* panel = PanelNode<MidTermProgressionPanel>(canvas, "MidTermProgressionPanel", false, PanelAnimation::Pop);
    panel->SetFullScreen(true);
    Dimmer(panel->NodePtr());
    Node* card = RoundedCard(panel->NodePtr(), "Card", CENTRE, {0, 40}, {860, 900});
    auto* ui = card->AddComponent<UIMidTermProgression>();
    panel->m_uiMidTermProgression = ui;
    TextIn(card, "Title", "Next up", 76, INK, TextAlign::Center, TOP, {0, -40}, {760, 96});
    // One picture per stage that brings something new: pegs, paddles, spinners.
    const struct {
        const char* icon;
        const char* caption;
        Color color;
    } pictures[3] = {{"ring", "Pegs in the way", TEAL}, {"whirlwind", "Spinning paddles", PURPLE},
                     {"star", "Whirling stars", ORANGE}};
    for (std::size_t i = 0; i < 3; ++i) {
        // i + 4 names the groups Obstacle 4, 5 and 6, while their slots in m_obstaclesObject are 0
        // to 2. The three share one position and are left active here, so they cover each other
        // unless just one is shown.
        Node* picture = Group(card, std::string("Obstacle ") + std::to_string(i + 4), TOP, {0, -150}, {760, 360});
        Image* disc = Icon(picture, "Disc", "circle", TOP, {0, 0}, {260, 260}, pictures[i].color);
        Icon(disc->NodePtr(), "Icon", pictures[i].icon, CENTRE, {0, 0}, {150, 150});
        TextIn(picture, "Caption", pictures[i].caption, 48, MUTED, TextAlign::Center, BOTTOM, {0, 0}, {760, 80});
        ui->m_obstaclesObject[i] = picture;
    }
    Image* track = UiFactory::CreateImage(card, "Bar Track", "rounded", TRACK);
    track->SetBorderScale(0.25f);
    track->SetRaycastTarget(false);
    Box(track->NodePtr(), TOP, {0, -540}, {640, 48});
    Image* bar = UiFactory::CreateImage(track->NodePtr(), "Bar", "rounded", GREEN);
    bar->SetBorderScale(0.25f);
    bar->SetRaycastTarget(false);
    RectTransform* barRect = UiFactory::Rect(bar->NodePtr());
    // Unlike the lose screen's fill, this bar is handed over as a rectangle: anchors over the
    // whole track and a zero size delta make it as large as the track, and the left pivot keeps
    // its left end in place when it is scaled.
    barRect->SetAnchors({0, 0}, {1, 1});
    barRect->SetPivot({0, 0.5f});
    barRect->SetSizeDelta({0, 0});
    // The field takes the rectangle, not the Image, in spite of its name.
    ui->m_progressBarImage = barRect;
    ui->m_percentText = TextIn(card, "Percent", "0%", 56, INK, TextAlign::Center, TOP, {0, -600}, {760, 70});
    Button* go = PillButton(card, "MidTerm Continue", "play", "Continue", GREEN, BOTTOM, {0, 48}, {560, 128});
    go->onClick.Add([panel] { panel->ClosePanel(); });
    ui->m_continueButton = go->NodePtr();
    return panel;
}

}  // namespace screens
