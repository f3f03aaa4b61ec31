/*
 * Keeps the pressed and enabled state of a widget and shows it by recolouring the target graphic.
 * Every state change ends in ApplyTint, which starts from the colour remembered when the graphic
 * was set, so repeated tints do not build up.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace blob {

void Selectable::OnCreate() {
    if (!targetGraphic) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic = g;
    if (g) baseColor = g->GetColor();
    ApplyTint();
}

void Selectable::SetInteractable(bool v) {
    interactable = v;
    if (!v) pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // One non-interactable group on this node or any ancestor is enough to block presses.
    for (const Node* n = NodePtr(); n; n = n->Parent())
        if (const auto* g = n->GetComponent<CanvasGroup>(); g && !g->Interactable()) return false;
    return true;
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    Color tint = Color::White();
    // Only the widget's own switch gives the disabled look; a blocking group does not change the
    // tint.
    if (!interactable) tint = disabledTint;
    else if (pressed) tint = pressedTint;
    targetGraphic->SetColor({baseColor.r * tint.r, baseColor.g * tint.g, baseColor.b * tint.b, baseColor.a * tint.a});
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint();
}

}  // namespace blob
