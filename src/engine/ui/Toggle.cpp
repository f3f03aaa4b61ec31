/*
 * Both setters store the value and update the check graphic through Show; SetIsOn raises the event
 * last, so listeners already see the new state.
 */
#include "engine/ui/Toggle.h"

namespace blob {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    Show();
}

void Toggle::SetCheckGraphic(Node* n) {
    checkGraphic = n;
    Show();
}

void Toggle::Show() {
    if (checkGraphic) checkGraphic->SetActive(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace blob
