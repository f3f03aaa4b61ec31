/*
 * Builds UI nodes in layers: CreateRect makes the node, CreateImage and CreateText add a graphic
 * to it, and the widget builders put an interactive component on a background image and hand it
 * the child parts it drives. Child graphics made here for widgets are not raycast targets, so the
 * press lands on the background, whose node holds the widget. Starting values are set last and
 * without notifying.
 */
#include "engine/ui/UiFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"

namespace blob {

namespace {
constexpr const char* ROUNDED = "rounded";
constexpr float ROUNDED_BORDER_SCALE = 0.5f;  // 96 px icon border -> 48 canvas units of corner
}  // namespace

// Adds a RectTransform only when the node has none, so it serves both to prepare a fresh node and
// to fetch the transform of a finished one.
RectTransform* UiFactory::Rect(Node* node) {
    auto* rt = node->GetComponent<RectTransform>();
    return rt ? rt : node->AddComponent<RectTransform>();
}

Canvas* UiFactory::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    Node* root = scene.CreateNode(name);
    Rect(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // A later canvas reuses what is found here, so these components stay on the root of the canvas
    // that first needed them and go away with that node.
    if (!scene.FindObjectOfType<UiEventSystem>(true)) root->AddComponent<UiEventSystem>();
    if (!scene.FindObjectOfType<UiRenderer>(true)) root->AddComponent<UiRenderer>();
    if (!scene.FindObjectOfType<PanelManager>(true)) root->AddComponent<PanelManager>();
    return canvas;
}

RectTransform* UiFactory::CreateRect(Node* parent, const std::string& name) {
    return Rect(parent->GetScene().CreateNode(name, parent));
}

Image* UiFactory::CreateImage(Node* parent, const std::string& name, std::string_view sprite, const Color& color) {
    Node* n = CreateRect(parent, name)->NodePtr();
    auto* image = n->AddComponent<Image>();
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetColor(color);
    // Only this sprite name switches to nine-slice drawing; other sprites keep the default image
    // type and border scale.
    if (sprite == ROUNDED) {
        image->SetType(ImageType::Sliced);
        image->SetBorderScale(ROUNDED_BORDER_SCALE);
    }
    return image;
}

Text* UiFactory::CreateText(Node* parent, const std::string& name, std::string_view text, float size, const Color& color) {
    Node* n = CreateRect(parent, name)->NodePtr();
    auto* label = n->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);  // labels on buttons must not take the press from them
    return label;
}

Button* UiFactory::CreateButton(Node* parent, const std::string& name, std::string_view label, const Color& color,
                                float fontSize) {
    Image* bg = CreateImage(parent, name, ROUNDED, color);
    auto* button = bg->GetNode().AddComponent<Button>();
    button->SetTargetGraphic(bg);
    // With an empty label no child node is made at all, rather than a blank one.
    if (!label.empty()) {
        Text* t = CreateText(bg->NodePtr(), "Label", label, fontSize);
        Rect(t->NodePtr())->Stretch({16, 8, 16, 8});
        t->SetOutlineWidth(3);
        t->SetOutlineColor({0, 0, 0, 0.35f});
    }
    return button;
}

Toggle* UiFactory::CreateToggle(Node* parent, const std::string& name, bool isOn) {
    Image* box = CreateImage(parent, name, ROUNDED, Color::FromHex(0xE6EAF0));
    auto* toggle = box->GetNode().AddComponent<Toggle>();
    toggle->SetTargetGraphic(box);
    // The tick is a child node of its own, so the toggle can switch it off while the box stays
    // visible.
    Image* check = CreateImage(box->NodePtr(), "Check", "tick", Color::White());
    check->SetPreserveAspect(true);
    check->SetRaycastTarget(false);
    Rect(check->NodePtr())->Stretch({10, 10, 10, 10});
    toggle->SetCheckGraphic(check->NodePtr());
    // SetCheckGraphic has just applied the default off state, so this call brings the tick in line
    // with `isOn`, raising no event during construction.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* UiFactory::CreateSlider(Node* parent, const std::string& name, float value, const Color& fillColor) {
    Image* track = CreateImage(parent, name, ROUNDED, Color::FromHex(0xD5DBE3));
    // Replaces the scale CreateImage set for rounded sprites: a 96 px border now gives corners of
    // 24 canvas units instead of 48, which suits a thin bar.
    track->SetBorderScale(0.25f);
    auto* slider = track->GetNode().AddComponent<Slider>();
    slider->SetTargetGraphic(nullptr);  // the track keeps its colour; the handle shows presses
    Image* fill = CreateImage(track->NodePtr(), "Fill", ROUNDED, fillColor);
    fill->SetBorderScale(0.25f);
    fill->SetRaycastTarget(false);
    RectTransform* fillRt = Rect(fill->NodePtr());
    // Anchored to the whole track with no size added, so it starts out covering the track exactly.
    // The pivot sits at the middle of the left edge.
    fillRt->SetAnchors({0, 0}, {1, 1});
    fillRt->SetPivot({0, 0.5f});
    fillRt->SetSizeDelta({0, 0});
    Image* handle = CreateImage(track->NodePtr(), "Handle", "circle", Color::White());
    handle->SetRaycastTarget(false);
    RectTransform* handleRt = Rect(handle->NodePtr());
    // Both anchors are the same point, the middle of the track's left edge, so the size delta is
    // the handle's full size of 72 by 72 units.
    handleRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRt->SetSizeDelta({72, 72});
    Image* dot = CreateImage(handle->NodePtr(), "Dot", "circle", fillColor);
    dot->SetRaycastTarget(false);
    Rect(dot->NodePtr())->Stretch({18, 18, 18, 18});
    slider->SetFillRect(fillRt);
    slider->SetHandleRect(handleRt);
    // Comes after both rects are handed over, so the slider already knows its fill and handle when
    // it takes the starting value.
    slider->SetValueWithoutNotify(value);
    return slider;
}

}  // namespace blob
