#pragma once
// An on-screen stick: pressing inside it grabs the handle, which follows the pointer up
// to the stick's radius. `Direction` is -1..1 per axis. Its own presses are reported
// through OnDown / OnUp so that a panel under it can treat them as its own.
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/core/Component.h"

namespace blob {

class RectTransform;

class Joystick : public Component, public PointerHandler {
public:
    Event<const PointerEventData&> OnDown;
    Event<const PointerEventData&> OnUp;

    Vector2 Direction() const { return direction; }
    bool IsHeld() const { return held; }
    void SetHandle(RectTransform* h) { handle = h; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void Follow(const PointerEventData& e);
    Vector2 direction{0, 0};
    bool held = false;
    RectTransform* handle = nullptr;
};

}  // namespace blob
