#pragma once
// Routes the pointer to the UI. A press goes to the topmost raycast target under it (top
// canvas first, then the last drawn graphic) and from there to the nearest pointer
// handler on that node or above; drags and the release of that pointer follow the same
// handler, and a release over it again is a click. While a press that began on the UI
// is held, `CapturedByUi()` is true and the input system marks the pointer captured, so
// the play field ignores it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFrame.h"

namespace blob {

class Canvas;
class Graphic;
class Input;

struct UiHit {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    UiFrame frame;
    Component* handlerComponent = nullptr;  // null when the target has no handler above it
    PointerHandler* handler = nullptr;
};

class UiEventSystem : public SceneSingleton<UiEventSystem> {
public:
    // Pointer input in screen pixels, origin bottom-left. Fed from the app's platform
    // events while enabled; tests may call these directly.
    void PointerDown(int pointerId, Vector2 pixel);
    void PointerMove(int pointerId, Vector2 pixel);
    void PointerUp(int pointerId, Vector2 pixel);

    bool Raycast(Vector2 pixel, UiHit& out) const;
    // A graphic that counts as UI (not the play field) is under the point.
    bool IsPointerOverUi(Vector2 pixel) const;
    // Some held press began on the UI.
    bool CapturedByUi() const;
    // Raised with true when a press on the UI begins and false when the last one ends.
    Event<bool> OnCaptureChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Press {
        int pointerId = 0;
        Weak<Component> handler;
        PointerHandler* pointerHandler = nullptr;
        const Canvas* canvas = nullptr;
        Vector2 pressPixel{0, 0};
        bool captured = false;
    };
    void OnPlatformEvent(const PlatformEvent& e);
    PointerEventData MakeEvent(const Press& p, Vector2 pixel) const;
    Press* Find(int pointerId);
    static void FindHandler(Node* node, UiHit& hit);

    std::vector<Press> presses;
    Input* input = nullptr;
    EventToken downToken = 0, moveToken = 0, upToken = 0;
    EventToken platformToken = 0;
    bool wasCaptured = false;
};

}  // namespace blob
