#pragma once
// Base of the widgets the player presses: an `interactable` switch and a colour tint of
// a target graphic for the normal, pressed and disabled looks. A non-interactable widget
// still takes the press (it is on top), so nothing under it reacts either.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace blob {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v);
    // Interactable and not inside a non-interactable group.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    Graphic* TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* g);
    const Color& PressedTint() const { return pressedTint; }
    void SetPressedTint(const Color& c) { pressedTint = c; }
    const Color& DisabledTint() const { return disabledTint; }
    void SetDisabledTint(const Color& c) { disabledTint = c; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnCreate() override;
    void ApplyTint();

private:
    bool interactable = true;
    bool pressed = false;
    Graphic* targetGraphic = nullptr;
    Color baseColor = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};
};

}  // namespace blob
