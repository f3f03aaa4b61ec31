#pragma once
// The full-screen panel behind every widget that turns the play area's presses into the
// game's input events: start, a per-frame move (and move position), end, tap, and at most
// one swipe per axis in each touch. Positions are inches of screen.
#include "engine/ui/Joystick.h"
#include "engine/ui/Panel.h"
#include "framework/InputEvent.h"

namespace Hypercasual::Core {

class InputPanel : public blob::Panel {
public:
    InputEvent OnTap;                 // lift without a swipe: the lift position
    InputEvent OnInputStart;          // touch down: the touch position
    InputEvent OnInputEnd;            // lift: the lift position
    InputEvent OnInputMove;           // each frame of a touch: movement since the last frame
    InputEvent OnInputMovePosition;   // each frame of a touch: the position
    blob::Event<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;

    static constexpr float SWIPE_DISTANCE = 0.1f;

    blob::Vector2 StartingInputPosition() const { return startingInputPosition; }
    blob::Vector2 PreviousInputPosition() const { return previousInputPosition; }
    bool IsInputActive() const { return isInputActive; }
    int PreviousFingerId() const { return previousFingerId; }
    bool IsSwipeDetected() const { return isSwipeDetected; }
    blob::Joystick* Joystick() const { return joystick; }

    void OnPointerDown(const blob::PointerEventData& e) override;
    void OnPointerUp(const blob::PointerEventData& e) override;

protected:
    void OnCreate() override;
    void OnInit() override;
    void PanelUpdate() override;

private:
    // The followed touch (or the mouse) in inches.
    blob::Vector2 CurrentPosition() const;
    void BeginInput();
    void EndInput();
    void DetectSwipe();

    blob::Vector2 startingInputPosition{0, 0};
    blob::Vector2 previousInputPosition{0, 0};
    bool isInputActive = false;
    int previousFingerId = -1;  // never set: the first touch is always followed
    bool isSwipeDetected = false;
    blob::Joystick* joystick = nullptr;
    blob::EventToken joystickDown = 0, joystickUp = 0;
};

}  // namespace Hypercasual::Core
