/*
 * Turns presses on the panel or its joystick into start, move, end, tap and swipe events. A press
 * opens a touch, PanelUpdate follows it once per frame, and the lift closes it. Positions are
 * polled from the input device, not taken from the pointer event. The swipe flag lasts from one
 * press to the next and decides whether the lift is a tap.
 */
#include "framework/InputPanel.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace Hypercasual::Core {

using blob::Vector2;

void InputPanel::OnCreate() {
    Panel::OnCreate();
    SetFullScreen(true);
    SetOpenAtStart(true);
    SetAnimation(blob::PanelAnimation::None);
    // The play field itself: a press here is not a press on the UI.
    HitArea()->SetCapturesPointer(false);
}

void InputPanel::OnInit() {
    joystick = GetNode().GetComponentInChildren<blob::Joystick>(true);
    if (!joystick) return;
    // The stick sits above the panel and takes its presses; they still drive the field.
    joystickDown = joystick->OnDown.Add([this](const blob::PointerEventData& e) { OnPointerDown(e); });
    joystickUp = joystick->OnUp.Add([this](const blob::PointerEventData& e) { OnPointerUp(e); });
}

Vector2 InputPanel::CurrentPosition() const {
    const blob::Input* input = blob::Input::Current();
    if (!input) return {0, 0};
    // Touches take precedence over the mouse. When no touch has the followed id, the first one is
    // used.
    if (input->TouchCount() > 0) {
        for (int i = 0; i < input->TouchCount(); ++i)
            if (input->GetTouch(i).id == previousFingerId) return input->ToInches(input->GetTouch(i).pixel);
        return input->ToInches(input->GetTouch(0).pixel);
    }
    return input->ToInches(input->MousePixel());
}

void InputPanel::OnPointerDown(const blob::PointerEventData& e) {
    Panel::OnPointerDown(e);
    BeginInput();
}

void InputPanel::OnPointerUp(const blob::PointerEventData& e) {
    Panel::OnPointerUp(e);
    EndInput();
}

void InputPanel::BeginInput() {
    // Raised before the state below changes, so handlers that query the panel still see the
    // previous touch and an inactive input.
    OnInputStart.Raise(CurrentPosition());
    previousInputPosition = startingInputPosition = CurrentPosition();
    isInputActive = true;
    isSwipeDetected = false;
}

void InputPanel::EndInput() {
    // Cleared before the events, so their handlers already see the input as inactive. OnInputEnd
    // comes before OnTap.
    isInputActive = false;
    const Vector2 p = CurrentPosition();
    OnInputEnd.Raise(p);
    if (!isSwipeDetected) OnTap.Raise(p);
}

void InputPanel::PanelUpdate() {
    if (!isInputActive) return;
    const Vector2 p = CurrentPosition();
    const Vector2 d = p - previousInputPosition;
    // Stored before the events and DetectSwipe, which reads this field as the current position.
    previousInputPosition = p;
    OnInputMove.Raise(d);
    OnInputMovePosition.Raise(p);
    if (!isSwipeDetected) DetectSwipe();
}

// Both axes are checked in the same frame, so a diagonal flick raises two swipes.
void InputPanel::DetectSwipe() {
    // Measured from the start of the touch, so slow drags count as well. From (1.0, 1.0) to (1.15,
    // 0.8), dx is 0.15 and dy is -0.2: both pass 0.1, raising right and then down. Later frames of
    // the touch skip the check.
    const float dx = previousInputPosition.x - startingInputPosition.x;
    if (dx > SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeRight.Raise();
    } else if (dx < -SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeLeft.Raise();
    }
    const float dy = previousInputPosition.y - startingInputPosition.y;
    if (dy > SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeUp.Raise();
    } else if (dy < -SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeDown.Raise();
    }
}

}  // namespace Hypercasual::Core
