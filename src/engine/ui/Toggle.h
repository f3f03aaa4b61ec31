#pragma once
// An on/off switch: a click flips `isOn`, shows its check graphic when on and raises
// `onValueChanged` with the new value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace blob {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes (not for the same value).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Node* CheckGraphic() const { return checkGraphic; }
    void SetCheckGraphic(Node* n);

    void OnPointerClick(const PointerEventData& e) override;

private:
    void Show();
    bool isOn = false;
    Node* checkGraphic = nullptr;
};

}  // namespace blob
