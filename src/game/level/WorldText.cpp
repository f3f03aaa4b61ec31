/*
 * Keeps a UI text over a 3D node. The text is created lazily in LateUpdate, once there is a main
 * camera, on a canvas shared by the labels; each later frame projects the node, hides the text
 * when it is behind the camera, and otherwise updates its size and position. Because the text
 * hangs under the canvas and not under the node, enabling, disabling and destroying are passed on
 * to it by hand.
 */
#include "game/level/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace blob;

namespace {

constexpr const char* WORLD_TEXT_CANVAS = "WorldTextCanvas";

// One canvas for every world label, below the screens (which use orders from 0 up).
Canvas* LabelCanvas(Scene& scene) {
    // A node of this name counts only if it carries a Canvas; otherwise a new one is made.
    if (Node* n = scene.Find(WORLD_TEXT_CANVAS, true))
        if (auto* c = n->GetComponent<Canvas>()) return c;
    return UiFactory::CreateCanvas(scene, WORLD_TEXT_CANVAS, -100);
}

}  // namespace

void WorldText::SetText(std::string_view t) {
    // The string is kept even without a label, and EnsureLabel uses it when it creates one.
    text = t;
    if (Text* l = label.Get()) l->SetText(text);
}

Text* WorldText::EnsureLabel() {
    if (Text* l = label.Get()) return l;
    Canvas* canvas = LabelCanvas(GetScene());
    canvasRef.Reset(canvas);
    Text* l = UiFactory::CreateText(canvas->NodePtr(), "label " + GetNode().Name(), text, 40, color);
    l->SetAlignment(TextAlign::Center);
    l->SetVerticalAlignment(TextVerticalAlign::Middle);
    l->SetOutlineColor(outlineColor);
    RectTransform* r = UiFactory::Rect(l->NodePtr());
    // Both anchors sit on the parent's origin corner, so the anchored position can take canvas
    // coordinates directly; the central pivot puts the middle of the text on the point.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta({400, 200});
    label.Reset(l);
    return l;
}

void WorldText::OnEnable() {
    if (Text* l = label.Get()) l->NodePtr()->SetActive(true);
}

void WorldText::OnDisable() {
    if (Text* l = label.Get()) l->NodePtr()->SetActive(false);
}

void WorldText::OnDestroy() {
    if (Text* l = label.Get()) GetScene().Destroy(l->NodePtr());
}

void WorldText::LateUpdate() {
    Camera* cam = Camera::Main();
    if (!cam) return;
    Text* l = EnsureLabel();
    Canvas* canvas = canvasRef.Get();
    if (!canvas) return;
    const Vector3 p = GetNode().Position();
    const Vector3 screen = cam->WorldToScreenPoint(p);
    // A point behind the camera would still project to some screen position, so depth decides
    // whether the text shows.
    const bool visible = screen.z > 0;
    if (l->NodePtr()->ActiveSelf() != visible) l->NodePtr()->SetActive(visible);
    if (!visible) return;
    // The letters' height in pixels: the projected size of `height` world units here.
    const Vector3 top = cam->WorldToScreenPoint(p + GetNode().Up() * (height * GetNode().LossyScale().y));
    // Distance on screen between the node and a point one letter height above it. Dividing by the
    // canvas scale gives the font size: 45 pixels at a scale of 1.5 make 30, and 4 is the
    // smallest.
    const float pixels = glm::length(Vector2(top) - Vector2(screen));
    const float scale = canvas->ScaleFactor();
    // Re-laid out only when the size really changes (a relayout allocates).
    const float size = std::max(4.0f, std::round(pixels / scale));
    if (std::abs(l->FontSize() - size) >= 1.0f) {
        l->SetFontSize(size);
        // The outline follows the font, 2.4 at size 30, and stays at 1 for sizes below 12.5.
        l->SetOutlineWidth(std::max(1.0f, size * 0.08f));
    }
    UiFactory::Rect(l->NodePtr())->SetAnchoredPosition(canvas->ScreenToCanvas(Vector2(screen)));
}
