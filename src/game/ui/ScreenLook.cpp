/*
 * Builds the interface pieces that screens are assembled from, each created under a given parent
 * and returned for further changes. The labels, icons, buttons and groups all pass through Box,
 * which gives them one placement rule. The larger pieces are composed of the smaller ones: a card
 * starts as a group, and a button holds an icon and a label. Nothing is kept between calls.
 */
#include "game/ui/ScreenLook.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace blob;

namespace screens {

RectTransform* Box(Node* node, Vector2 anchor, Vector2 offset, Vector2 size) {
    RectTransform* r = UiFactory::Rect(node);
    r->Place(anchor, offset, size);
    // With the pivot equal to the anchor, a zero offset puts the box flush inside its parent:
    // anchor {1, 1} fits its top-right corner into the parent's.
    r->SetPivot(anchor);
    return r;
}

Node* Group(Node* parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    RectTransform* r = UiFactory::CreateRect(parent, name);
    return Box(r->NodePtr(), anchor, offset, size)->NodePtr();
}

Node* RoundedCard(Node* parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size,
                  const Color& color) {
    Node* card = Group(parent, name, anchor, offset, size);
    // The shade is created before the back, so it comes first among the card's children and the
    // back lies over it. Both ignore raycasts, so the card's own images take no presses.
    Image* shade = UiFactory::CreateImage(card, "Shadow", "rounded", Color(0.16f, 0.22f, 0.36f, 0.10f));
    shade->SetRaycastTarget(false);
    UiFactory::Rect(shade->NodePtr())->Stretch({-2, -8, -2, 0});
    Image* back = UiFactory::CreateImage(card, "Back", "rounded", color);
    back->SetRaycastTarget(false);
    UiFactory::Rect(back->NodePtr())->Stretch();
    return card;
}

Text* TextIn(Node* parent, const std::string& name, std::string_view text, float size, const Color& color,
             TextAlign align, Vector2 anchor, Vector2 offset, Vector2 box) {
    Text* label = UiFactory::CreateText(parent, name, text, size, color);
    label->SetAlignment(align);
    label->SetVerticalAlignment(TextVerticalAlign::Middle);
    label->SetWrap(false);
    Box(label->NodePtr(), anchor, offset, box);
    return label;
}

Text* RimmedText(Node* parent, const std::string& name, std::string_view text, float size, Vector2 anchor,
                 Vector2 offset, Vector2 box) {
    Text* label = TextIn(parent, name, text, size, Color::White(), TextAlign::Center, anchor, offset, box);
    // The rim grows with the text: size 100 gets an outline of 7.
    label->SetOutlineWidth(size * 0.07f);
    label->SetOutlineColor({0.12f, 0.16f, 0.30f, 0.55f});
    return label;
}

Image* Icon(Node* parent, const std::string& name, std::string_view sprite, Vector2 anchor, Vector2 offset,
            Vector2 size, const Color& color) {
    Image* image = UiFactory::CreateImage(parent, name, sprite, color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    Box(image->NodePtr(), anchor, offset, size);
    return image;
}

Button* PillButton(Node* parent, const std::string& name, std::string_view icon, std::string_view label,
                   const Color& color, Vector2 anchor, Vector2 offset, Vector2 size) {
    Button* b = UiFactory::CreateButton(parent, name, {}, color);
    Box(b->NodePtr(), anchor, offset, size);
    // For a button of 400 by 100 the icon is 55 wide and spans 28 to 83. The label then starts at
    // 91, leaving a gap of 8, and is 293 wide, which keeps 16 free on the right. Without an icon
    // it starts at 16 and is 368 wide.
    const float iconSize = icon.empty() ? 0 : size.y * 0.55f;
    if (!icon.empty()) Icon(b->NodePtr(), "Icon", icon, {0, 0.5f}, {28, 0}, {iconSize, iconSize});
    const float left = icon.empty() ? 16 : iconSize + 36;
    Text* t = TextIn(b->NodePtr(), "Label", label, size.y * 0.42f, Color::White(), TextAlign::Center, {0, 0.5f},
                     {left, 0}, {size.x - left - 16, size.y});
    t->SetOutlineWidth(3);
    t->SetOutlineColor({0, 0, 0, 0.25f});
    return b;
}

Image* Dimmer(Node* parent) {
    Image* dim = UiFactory::CreateImage(parent, "Dim", {}, DIM);
    UiFactory::Rect(dim->NodePtr())->Stretch();
    return dim;  // a raycast target: presses on it never reach the field
}

}  // namespace screens
