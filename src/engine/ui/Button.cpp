/*
 * Pointer clicks and direct calls pass the same checks before onClick.
 */
#include "engine/ui/Button.h"

namespace blob {

void Button::Click() {
    if (IsInteractable() && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace blob
