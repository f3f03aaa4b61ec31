/*
 * Builds the gallery's header and cards and implements the demo panel shown in the widgets card.
 * Apart from the header, a section builder gets a content node from Card or WindowCard and puts
 * children in it, mostly at fixed offsets from its top-left corner, on the assumption that the
 * content is 968 units wide. Widgets that move later are stored in GalleryParts, while the button
 * and slider listeners attached here work without it. DemoPanel turns notifications into text: its
 * overrides add notes, and Show rewrites the log label from the kept notes and the update count.
 */
#include "app/GallerySections.h"

#include <algorithm>

#include "app/GalleryLayout.h"
#include "app/GallerySoundBoard.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiResources.h"

namespace blob::gallery {

// ---------------------------------------------------------------------------------------
// The demo panel

void DemoPanel::Note(const char* what) {
    // The last four keep a whole open or close round readable on one line.
    notes.push_back(what);
    // The list holds bare pointers, which stay valid because the callers pass string literals; a
    // note built at run time would need std::string here.
    if (notes.size() > 4) notes.erase(notes.begin());
    Show();
}

std::string DemoPanel::History() const {
    std::string out;
    for (const char* n : notes) out += (out.empty() ? "" : " > ") + std::string(n);
    return out;
}

// The hint goes away as soon as opening starts and returns only in OnCloseEnd, not in OnClose, so
// it does not show through a panel that is still closing.
void DemoPanel::OnOpen() {
    if (hint) hint->SetActive(false);
    Note("OnOpen");
}

void DemoPanel::OnCloseEnd() {
    if (hint) hint->SetActive(true);
    Note("OnCloseEnd");
}

void DemoPanel::PanelUpdate() {
    ++updates;
    // Rewrites the label on every tenth call, so the text is not laid out again each time. The
    // shown count can lag by up to nine until a notification refreshes it, and it runs on across
    // openings because nothing resets it.
    if (updates % 10 == 0) Show();
}

void DemoPanel::Show() {
    // The label is assigned after the component is added, so a note may arrive while log is still
    // null. It is kept in the list and appears with the next Show that has a label.
    if (log) log->SetText(History() + "\nPanelUpdate calls: " + std::to_string(updates));
}

namespace {

// Fits the sprite into the box without distorting it. Raycasts are off so that a picture laid over
// a button does not take the button's presses.
Image* Picture(Node* parent, const std::string& name, std::string_view sprite, float x, float y, float w, float h,
               const Color& color = Color::White()) {
    Image* image = UiFactory::CreateImage(parent, name, sprite, color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    PlaceTopLeft(image->NodePtr(), x, y, w, h);
    return image;
}

Button* PlainButton(Node* parent, const std::string& name, std::string_view label, const Color& color, float x, float y,
                    float w, float h, float fontSize = 36) {
    Button* b = UiFactory::CreateButton(parent, name, label, color, fontSize);
    PlaceTopLeft(b->NodePtr(), x, y, w, h);
    return b;
}

// A button with an icon left of its label.
Button* IconButton(Node* parent, const std::string& name, std::string_view icon, std::string_view label,
                   const Color& color, float x, float y, float w, float h) {
    // Created without a label of its own, because the text must be centred in the space right of
    // the icon and not across the whole button.
    Button* b = PlainButton(parent, name, {}, color, x, y, w, h);
    // For a button 170 by 84 the icon is 46.2 square and 18.9 from the top, spanning 20 to 66.2
    // across. The label runs from 70.2 to 158, which leaves 12 units at the right edge whatever
    // the width.
    const float iconSize = h * 0.55f;
    Picture(b->NodePtr(), "Icon", icon, 20, (h - iconSize) * 0.5f, iconSize, iconSize);
    Text* t = Label(b->NodePtr(), "Label", label, 32, Color::White(), TextAlign::Center, iconSize + 24, 0,
                    w - iconSize - 36, h);
    t->SetOutlineWidth(3);
    t->SetOutlineColor({0, 0, 0, 0.25f});
    return b;
}

// A pale rounded plate under a sample, so each reads as one exhibit.
Image* Plate(Node* parent, float x, float y, float w, float h) {
    Image* plate = UiFactory::CreateImage(parent, "Plate", "rounded", Color::FromHex(0xF4F7FB));
    plate->SetRaycastTarget(false);
    plate->SetBorderScale(0.3f);
    PlaceTopLeft(plate->NodePtr(), x, y, w, h);
    return plate;
}

// ---------------------------------------------------------------------------------------
// Widgets: buttons, toggles, slider, fills, alpha group, and the panel on the right

void BuildButtons(Node* c) {
    IconButton(c, "Button Play", "play", "Play", GREEN, 0, 0, 170, 84);
    IconButton(c, "Button Shop", "shop", "Shop", ORANGE, 184, 0, 170, 84);
    // The gaps between the three buttons are 14 units, and this one ends at 368 + 212 = 580, the
    // width of the caption below. The panel demo's column begins at 604.
    Button* locked = IconButton(c, "Button Locked", "padlock", "Locked", Color::FromHex(0x9AA5B4), 368, 0, 212, 84);
    locked->SetInteractable(false);
    Caption(c, "button  ·  pressed tint  ·  not interactable", 0, 90, 580);
}

void BuildToggleAndSlider(Node* c, GalleryParts& parts) {
    Toggle* on = UiFactory::CreateToggle(c, "Toggle On", true);
    PlaceTopLeft(on->NodePtr(), 0, 140, 68, 68);
    Image* onBox = on->GetComponent<Image>();
    onBox->SetColor(Color::FromHex(0xDFF5E5));
    Toggle* off = UiFactory::CreateToggle(c, "Toggle Off", false);
    PlaceTopLeft(off->NodePtr(), 84, 140, 68, 68);
    Caption(c, "toggle", 0, 212, 152);

    parts.slider = UiFactory::CreateSlider(c, "Slider", 0.7f, BLUE);
    PlaceTopLeft(parts.slider->NodePtr(), 196, 154, 270, 40);
    // The first text is written by hand and has to match the 0.7 given to the slider, since the
    // listener is attached only afterwards.
    parts.sliderLabel = Label(c, "Slider Value", "70%", 34, INK, TextAlign::Left, 490, 140, 96, 68);
    Slider* slider = parts.slider;
    Text* value = parts.sliderLabel;
    // Captures the label pointer by value, because the listener outlives this function's locals.
    // Adding 0.5 before the cast rounds to the nearest percent: 0.706 gives 71, where plain
    // truncation would give 70.
    slider->onValueChanged.Add([value](float v) { value->SetText(std::to_string(int(v * 100 + 0.5f)) + "%"); });
    Caption(c, "slider", 196, 212, 270);
}

void BuildFills(Node* c, GalleryParts& parts) {
    const float y = 264;
    // Horizontal: a bar in a rounded track.
    Image* track = UiFactory::CreateImage(c, "Bar Track", "rounded", Color::FromHex(0xE3E8EF));
    track->SetBorderScale(0.2f);
    track->SetRaycastTarget(false);
    PlaceTopLeft(track->NodePtr(), 0, y + 30, 160, 30);
    parts.bar = UiFactory::CreateImage(track->NodePtr(), "Bar Fill", {}, GREEN);
    parts.bar->SetType(ImageType::Filled);
    parts.bar->SetFillMethod(FillMethod::Horizontal);
    parts.bar->SetRaycastTarget(false);
    // Inset by 6 units on each side, so the 160 by 30 track keeps a visible rim around a fill of
    // 148 by 18.
    UiFactory::Rect(parts.bar->NodePtr())->Stretch({6, 6, 6, 6});
    // Spans 260 to 294, so it ends exactly where the track begins. GalleryDriver replaces the text
    // while the scene runs.
    parts.barLabel = Label(c, "Bar Value", "65%", 26, INK, TextAlign::Center, 0, y - 4, 160, 34);

    // Radial: a ring sweeping clockwise over a faint one.
    Picture(c, "Ring Back", "ring", 182, y, 90, 90, Color::FromHex(0xE3E8EF));
    // Shares its box with the faint ring and is created after it, so the coloured part draws on
    // top. The two boxes must be moved together.
    parts.radial = Picture(c, "Ring Fill", "ring", 182, y, 90, 90, ORANGE);
    parts.radial->SetType(ImageType::Filled);
    parts.radial->SetFillMethod(FillMethod::Radial360);
    parts.radialLabel = Label(c, "Ring Value", "0", 26, INK, TextAlign::Center, 182, y, 90, 90);

    // Vertical: a heart filling from the bottom over its grey silhouette.
    Picture(c, "Heart Back", "heart", 292, y, 90, 90, Color(0.2f, 0.25f, 0.35f, 0.18f));
    // Laid over the silhouette in the same box, so the unfilled part shows as grey.
    parts.heart = Picture(c, "Heart Fill", "heart", 292, y, 90, 90);
    parts.heart->SetType(ImageType::Filled);
    parts.heart->SetFillMethod(FillMethod::Vertical);
    Caption(c, "image fill", 0, y + 94, 382);

    // Alpha groups: the same chip under three group alphas.
    const float alphas[] = {1.0f, 0.55f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        RectTransform* group = UiFactory::CreateRect(c, "Alpha Group " + std::to_string(i));
        // The groups start at 404, 464 and 524, each 56 wide, and end at 580, in line with the
        // buttons above.
        PlaceTopLeft(group->NodePtr(), 404 + float(i) * 60, y + 4, 56, 82);
        // The alpha is set on the group's node and not on its children, so the coin and its label
        // fade together and keep their own colours.
        group->GetNode().AddComponent<CanvasGroup>()->SetAlpha(alphas[i]);
        Picture(group->NodePtr(), "Coin", "coin", 2, 0, 52, 52);
        Label(group->NodePtr(), "Alpha", std::to_string(int(alphas[i] * 100)) + "%", 22, INK, TextAlign::Center, 0, 54, 56,
              28);
    }
    Caption(c, "alpha group", 404, y + 94, 176);
}

// Takes the right-hand column, 604 to 968. With a height of 384 the plate is 316 tall, the panel
// covers 16 to 300 inside it, and the log takes 320 to 380 below. The hint is centred on the
// plate, where the panel appears.
void BuildPanelDemo(Node* c, GalleryParts& parts, float height) {
    const float x = 604, w = 364;
    Plate(c, x, 0, w, height - 68);
    Text* hint = Label(c, "Panel Hint", "panel closed", 28, MUTED, TextAlign::Center, x, (height - 68) * 0.5f - 20, w, 40);

    Node* node = c->GetScene().CreateNode("Demo Panel", c);
    PlaceTopLeft(node, x + 16, 16, w - 32, height - 100);
    auto* panel = node->AddComponent<DemoPanel>();
    panel->SetAnimation(PanelAnimation::Pop);
    panel->SetOpenDuration(0.35f);
    Image* back = UiFactory::CreateImage(node, "Back", "rounded", Color::White());
    back->SetBorderScale(0.4f);
    UiFactory::Rect(back->NodePtr())->Stretch();
    Image* ribbon = UiFactory::CreateImage(node, "Ribbon", "rounded", PURPLE);
    ribbon->SetBorderScale(0.3f);
    ribbon->SetRaycastTarget(false);
    PlaceTopLeft(ribbon->NodePtr(), 0, 0, w - 32, 62);
    Text* title = Label(node, "Title", "Daily reward", 32, Color::White(), TextAlign::Center, 0, 0, w - 32, 62);
    title->SetOutlineWidth(2);
    title->SetOutlineColor({0.2f, 0.1f, 0.4f, 0.5f});
    Picture(node, "Gift", "gift", (w - 32) * 0.5f - 50, 74, 100, 100);
    Text* reward = Label(node, "Reward", "+250 <sprite name=\"coin\">", 34, INK, TextAlign::Center, 0, 176, w - 32, 44);
    reward->SetRaycastTarget(false);
    Button* claim = PlainButton(node, "Claim", "Claim", GREEN, (w - 32) * 0.5f - 90, 226, 180, 64, 32);
    Button* close = UiFactory::CreateButton(node, "Close", {}, Color::White());
    close->GetComponent<Image>()->SetSprite("close");
    close->GetComponent<Image>()->SetType(ImageType::Simple);
    // Hangs over the panel's top-right corner, 12 units past the right edge and 14 above the top.
    // The panel's 16-unit inset keeps it within the plate, so a smaller inset would let it stick
    // out.
    PlaceTopLeft(close->NodePtr(), w - 32 - 46, -14, 58, 58);
    // Both buttons close through PanelManager, the same way GalleryDriver does. They do not touch
    // the driver's timer, so its next change still comes at the time already set.
    claim->onClick.Add([panel] { PanelManager::Instance()->Close(panel); });
    close->onClick.Add([panel] { PanelManager::Instance()->Close(panel); });
    parts.panel = panel;

    // A child of the content node and not of the panel, so the notes stay readable while the panel
    // is closed, including the one written at the end of closing.
    Text* log = Label(c, "Panel Log", "", 22, MUTED, TextAlign::Center, x, height - 64, w, 60);
    log->SetLineSpacing(1.15f);
    panel->log = log;
    panel->hint = hint->NodePtr();
}

}  // namespace

// ---------------------------------------------------------------------------------------

void BuildHeader(Node* page, GalleryParts& parts) {
    Image* bar = UiFactory::CreateImage(page, "Header", {}, HEADER);
    bar->SetRaycastTarget(false);
    RectTransform* r = UiFactory::Rect(bar->NodePtr());
    // Both anchors lie on the parent's top edge and the pivot is at the bar's own top, so the bar
    // hangs down from there. A width delta of 0 means the parent's full width, whatever that is;
    // only the height is fixed.
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, HEADER_HEIGHT});
    Node* h = bar->NodePtr();
    Label(h, "Title", "Gallery", 50, Color::White(), TextAlign::Left, PAGE_MARGIN + 4, 10, 400, 60);
    parts.inputReadout = Label(h, "Input", "touch the page: the input panel reports it here", 24, Color(1, 1, 1, 0.85f),
                               TextAlign::Left, PAGE_MARGIN + 6, 68, 760, 34);

    // A coin counter and a settings button, as the game's top bar has them.
    Image* pill = UiFactory::CreateImage(h, "Coins", "rounded", Color(0, 0, 0, 0.18f));
    pill->SetBorderScale(0.35f);
    RectTransform* pr = UiFactory::Rect(pill->NodePtr());
    // Hung from the top-right corner, so it follows the page's width. The pill's right edge is 132
    // units in and the gear takes 28 to 102, which leaves 30 between them. Both are centred 55
    // units down: 22 + 33 for the pill, 18 + 37 for the gear.
    pr->Place({1, 1}, {-132, -22}, {220, 66});
    pr->SetPivot({1, 1});
    Text* coins = UiFactory::CreateText(pill->NodePtr(), "Amount", "<sprite name=\"coin\"> 12,480", 32, Color::White());
    UiFactory::Rect(coins->NodePtr())->Stretch({8, 0, 12, 0});
    Button* gear = UiFactory::CreateButton(h, "Settings", {}, Color(0, 0, 0, 0.18f));
    RectTransform* gr = UiFactory::Rect(gear->NodePtr());
    gr->Place({1, 1}, {-PAGE_MARGIN, -18}, {74, 74});
    gr->SetPivot({1, 1});
    Image* gearIcon = UiFactory::CreateImage(gear->NodePtr(), "Icon", "gear");
    gearIcon->SetPreserveAspect(true);
    gearIcon->SetRaycastTarget(false);
    UiFactory::Rect(gearIcon->NodePtr())->Stretch({12, 12, 12, 12});
}

void BuildWidgets(Node* page, float top, float height, GalleryParts& parts) {
    Node* c = Card(page, "Widgets", "Widgets", top, height);
    // The height left for content: 470 - 64 - 8 - 14 = 384 for the widgets card. BuildIcons
    // repeats this sum, so a change to the card's insets has to reach both places.
    const float contentHeight = height - CARD_TITLE_HEIGHT - 8 - CARD_PADDING * 0.5f;
    BuildButtons(c);
    BuildToggleAndSlider(c, parts);
    BuildFills(c, parts);
    BuildPanelDemo(c, parts, contentHeight);
}

void BuildTexts(Node* page, float top, float height) {
    Node* c = Card(page, "Texts", "Text", top, height);
    // Latin: a banner title with an outline, and rich text with colours and a coin.
    Image* banner = UiFactory::CreateImage(c, "Banner", "rounded", PINK);
    banner->SetBorderScale(0.35f);
    banner->SetRaycastTarget(false);
    PlaceTopLeft(banner->NodePtr(), 0, 0, 470, 78);
    Text* title = Label(banner->NodePtr(), "Label", "Level 12 complete!", 40, Color::White(), TextAlign::Center, 0, 0, 470,
                        78);
    title->SetOutlineWidth(4);
    title->SetOutlineColor(Color::FromHex(0x9E1F3A));
    // Tag colours multiply the label's colour, so the label is white and the text is inked by a tag.
    Label(c, "Rich",
          "<color=#2D3748>Merge <color=#FF8A00>+100</color> <sprite name=\"coin_outline\">  ·  <color=#2FA84F>x3</color> combo!</color>",
          32, Color::White(), TextAlign::Left, 0, 92, 480, 50);
    Label(c, "Digits", "Small labels stay crisp: 0123456789", 22, MUTED, TextAlign::Left, 0, 150, 480, 40);
    // Caption centres its text; this one is set to the left to line up with the labels above it.
    Caption(c, "outline  ·  rich text  ·  inline sprite", 0, 184, 470)->SetAlignment(TextAlign::Left);

    // Chinese, as the game shows it: a toast, a goal banner, a calendar day and the
    // player's own leaderboard row.
    const float x = 510;
    // The four samples form a grid of two columns, 510 to 730 and 750 to 968, with rows at 0 and
    // 108 and captions 2 units below each plate.
    Image* toast = UiFactory::CreateImage(c, "Toast", "rounded", Color(0.12f, 0.15f, 0.22f, 0.85f));
    toast->SetBorderScale(0.3f);
    toast->SetRaycastTarget(false);
    PlaceTopLeft(toast->NodePtr(), x, 0, 220, 66);
    Label(toast->NodePtr(), "Label", "广告未加载", 32, Color::White(), TextAlign::Center, 0, 0, 220, 66);
    Caption(c, "ad not loaded", x, 68, 220);

    Image* goal = UiFactory::CreateImage(c, "Goal", "rounded", GREEN);
    goal->SetBorderScale(0.3f);
    goal->SetRaycastTarget(false);
    PlaceTopLeft(goal->NodePtr(), x + 240, 0, 218, 66);
    Text* goalText = Label(goal->NodePtr(), "Label", "目标达成", 34, Color::White(), TextAlign::Center, 0, 0, 218, 66);
    goalText->SetOutlineWidth(3);
    goalText->SetOutlineColor(Color::FromHex(0x1E7F3A));
    Caption(c, "goal reached", x + 240, 68, 218);

    Image* day = UiFactory::CreateImage(c, "Day", "rounded", Color::FromHex(0xFFF4D6));
    day->SetBorderScale(0.3f);
    day->SetRaycastTarget(false);
    PlaceTopLeft(day->NodePtr(), x, 108, 220, 70);
    // Centred by hand in the 70-unit plate: (70 - 48) / 2 = 11. The trophy below gets 14 from its
    // height of 42 in the same way.
    Picture(day->NodePtr(), "Calendar", "calendar", 14, 11, 48, 48);
    Label(day->NodePtr(), "Label", "第 3 天", 34, Color::FromHex(0x8A5A00), TextAlign::Center, 60, 0, 150, 70);
    Caption(c, "day 3", x, 180, 220);

    Image* row = UiFactory::CreateImage(c, "You", "rounded", Color::FromHex(0xE6EBFF));
    row->SetBorderScale(0.3f);
    row->SetRaycastTarget(false);
    PlaceTopLeft(row->NodePtr(), x + 240, 108, 218, 70);
    Label(row->NodePtr(), "Rank", "#128", 28, HEADER, TextAlign::Left, 16, 0, 80, 70);
    Label(row->NodePtr(), "Name", "你", 36, INK, TextAlign::Center, 92, 0, 50, 70);
    Picture(row->NodePtr(), "Trophy", "trophy", 158, 14, 44, 42);
    Caption(c, "you, ranked 128th", x + 240, 180, 218);
}

void BuildIcons(Node* page, float top, float height) {
    Node* c = Card(page, "Icons", "Icons", top, height);
    std::vector<std::string> names;
    for (const auto& [name, sprite] : UiResources::Get().Sprites().All())
        if (name.rfind("gallery_", 0) != 0) names.push_back(name);  // drawings of assets/icons only
    constexpr int COLUMNS = 8;
    const float cellW = 968.0f / COLUMNS;
    // Integer division rounded up: 16 names give 2 rows, 17 give 3.
    const float rows = float((names.size() + COLUMNS - 1) / COLUMNS);
    // Rows shrink to fit the card but never grow past 88. At a card height of 330 there are 244
    // units for them: two rows stay at 88, three get about 81.3. With no sprites at all, the max
    // keeps the division from being by zero.
    const float cellH = std::min(88.0f, (height - CARD_TITLE_HEIGHT - 8 - CARD_PADDING * 0.5f) / std::max(rows, 1.0f));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Fills row by row: index 10 lands in column 2 of row 1, so x = 242 and y is one cell
        // height.
        const float x = float(i % COLUMNS) * cellW, y = float(i / COLUMNS) * cellH;
        // White drawings would vanish on the white card: they sit on a dark chip.
        const bool white = names[i] == "circle" || names[i] == "ring" || names[i] == "rounded";
        if (white) {
            Image* chip = UiFactory::CreateImage(c, "Chip", "rounded", Color::FromHex(0x5B6A80));
            chip->SetBorderScale(0.15f);
            chip->SetRaycastTarget(false);
            // Four units wider than the picture on either side and three taller above and below,
            // with both centred on the cell's middle.
            PlaceTopLeft(chip->NodePtr(), x + cellW * 0.5f - 30, y, 60, 58);
        }
        Picture(c, "Icon " + names[i], names[i], x + cellW * 0.5f - 26, y + 3, 52, 52);
        Label(c, "Name", names[i], 20, MUTED, TextAlign::Center, x, y + 58, cellW, 26);
    }
}

void BuildWindow(Node* page, float top, float height, GalleryParts& parts) {
    Node* c = WindowCard(page, "Scene", "3D: skinned mesh, outline, line, particles, fog", top, height);
    // Relies on WindowCard returning a direct child of the card's frame. If another node were put
    // between them, windowCard would point at that node instead of the whole card.
    parts.windowCard = UiFactory::Rect(c->Parent());
    parts.window = UiFactory::Rect(c);
    const char* captions[] = {"skinned mesh", "outline", "line", "particles", "fog"};
    // Centres of five equal columns. As anchors they keep the captions spread when the window's
    // width changes; at 968 wide a column is 193.6, just enough for a 190-unit caption.
    const float fractions[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (int i = 0; i < 5; ++i) {
        Text* t = UiFactory::CreateText(c, std::string("Caption ") + captions[i], captions[i], 24, INK);
        RectTransform* r = UiFactory::Rect(t->NodePtr());
        r->SetAnchors({fractions[i], 0}, {fractions[i], 0});
        r->SetPivot({0.5f, 0});
        r->SetSizeDelta({190, 34});
        r->SetAnchoredPosition({0, 0});
    }
}

void BuildSounds(Node* page, float top, float height) {
    Node* c = Card(page, "Sounds", "Sound and vibration", top, height);
    auto* board = c->AddComponent<GallerySoundBoard>();
    struct Entry {
        const char* label;
        Color color;
    };
    // Order matters: the first four entries pair with sets by index, the fifth toggles the music
    // and the sixth vibrates. Inserting an entry means adjusting the sets and the index tests
    // below.
    const Entry entries[] = {{"Plop", PINK},     {"Drop", BLUE},  {"Collect", ORANGE},
                             {"Unlock", PURPLE}, {"Music", TEAL}, {"Vibrate", INK}};
    const char* sets[] = {"PlopFuse", "BlobDrop", "CollectDrops", "Unlock"};
    // Spreads the six buttons edge to edge: the gap is (968 - 900) / 5 = 13.6, so the last one
    // starts at 818 and ends at 968.
    const float w = 150, gap = (968 - 6 * w) / 5;
    for (int i = 0; i < 6; ++i) {
        Button* b = PlainButton(c, std::string("Sound ") + entries[i].label, entries[i].label, entries[i].color,
                                float(i) * (w + gap), 0, w, 76, 32);
        // Copies the pointer out of the local array, which is gone by the time of a press; the
        // string literal it points to stays valid.
        if (i < 4) b->onClick.Add([board, set = sets[i]] { board->Play(set); });
        else if (i == 4) b->onClick.Add([board] { board->ToggleMusic(); });
        else b->onClick.Add([board] { board->Vibrate(); });
    }
    board->status = Label(c, "Status", "press a button to hear the game's synthesised sounds", 24, MUTED,
                          TextAlign::Center, 0, 84, 968, 36);
}

}  // namespace blob::gallery
