/*
 * Keeps one record per held pointer, made on press and erased on release. PointerDown raycasts,
 * stores the handler and the capture flag, and announces a capture change before the handler hears
 * of the press. Moves and the release find the record by pointer id and go to the stored handler,
 * wherever the pointer is by then. A click needs a second raycast at the release that finds the
 * same handler. `wasCaptured` holds the last state announced, so the event is raised only on a
 * difference.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace blob {

void UiEventSystem::OnEnable() {
    // Through the input system when there is one, so that its state is up to date when a
    // widget reacts and the capture reaches the play field; raw platform events otherwise.
    if ((input = Input::Current())) {
        downToken = input->OnPointerDown.Add([this](const PointerEvent& e) { PointerDown(e.pointerId, e.pixel); });
        moveToken = input->OnPointerMove.Add([this](const PointerEvent& e) { PointerMove(e.pointerId, e.pixel); });
        upToken = input->OnPointerUp.Add([this](const PointerEvent& e) { PointerUp(e.pointerId, e.pixel); });
    } else if (App::Exists()) {
        platformToken = App::Get().OnPlatformEvent.Add([this](const PlatformEvent& e) { OnPlatformEvent(e); });
    }
}

void UiEventSystem::OnDisable() {
    // The stored pointer is only compared until it matches the current input system, so one that
    // has been replaced or is gone is not touched.
    if (input && Input::Current() == input) {
        input->OnPointerDown.Remove(downToken);
        input->OnPointerMove.Remove(moveToken);
        input->OnPointerUp.Remove(upToken);
    }
    input = nullptr;
    if (platformToken && App::Exists()) App::Get().OnPlatformEvent.Remove(platformToken);
    platformToken = 0;
    presses.clear();
}

void UiEventSystem::OnPlatformEvent(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    if (e.type == T::PointerDown) PointerDown(e.pointerId, e.pixel);
    else if (e.type == T::PointerMove) PointerMove(e.pointerId, e.pixel);
    else if (e.type == T::PointerUp) PointerUp(e.pointerId, e.pixel);
}

// Climbs from the hit node and takes the first enabled handler in component order. A node with a
// Canvas is itself searched before the climb stops there, so handlers above the canvas get
// nothing. If none is found, the handler fields of `hit` stay null.
void UiEventSystem::FindHandler(Node* node, UiHit& hit) {
    for (Node* n = node; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->GetComponentAt(i);
            auto* h = dynamic_cast<PointerHandler*>(c);
            if (h && c->IsActiveAndEnabled()) {
                hit.handlerComponent = c;
                hit.handler = h;
                return;
            }
        }
        if (n->GetComponent<Canvas>()) return;
    }
}

// Goes through the canvases from the back of the active list and stops at the first one with a
// hit. Within a canvas the walk runs to its end, since a later graphic replaces an earlier one.
// `out` is written only when the result is true.
bool UiEventSystem::Raycast(Vector2 pixel, UiHit& out) const {
    const auto& canvases = Canvas::Active();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        const Vector2 point = canvas->ScreenToCanvas(pixel);
        UiHit hit;
        canvas->Walk([&](Node& node, const UiFrame& frame, const UiState& state) {
            if (!state.blocksRaycasts) return;
            auto* g = static_cast<Graphic*>(UiComponentOf(node, Component::UiKind::Graphic));
            if (g && g->IsActiveAndEnabled() && g->RaycastTarget() && g->HitTest(point, frame)) {
                hit.graphic = g;  // later graphics draw on top
                hit.frame = frame;
            }
        });
        if (hit.graphic) {
            hit.canvas = canvas;
            FindHandler(hit.graphic->NodePtr(), hit);
            out = hit;
            return true;
        }
    }
    return false;
}

bool UiEventSystem::IsPointerOverUi(Vector2 pixel) const {
    UiHit hit;
    return Raycast(pixel, hit) && hit.graphic->CapturesPointer();
}

bool UiEventSystem::CapturedByUi() const {
    return std::any_of(presses.begin(), presses.end(), [](const Press& p) { return p.captured; });
}

UiEventSystem::Press* UiEventSystem::Find(int pointerId) {
    for (Press& p : presses)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

PointerEventData UiEventSystem::MakeEvent(const Press& p, Vector2 pixel) const {
    PointerEventData e;
    e.pointerId = p.pointerId;
    e.screenPosition = pixel;
    e.pressScreenPosition = p.pressPixel;
    e.canvas = p.canvas;
    // A press that hit no canvas has no canvas units, so the raw pixel stands in.
    e.canvasPosition = p.canvas ? p.canvas->ScreenToCanvas(pixel) : pixel;
    return e;
}

void UiEventSystem::PointerDown(int pointerId, Vector2 pixel) {
    if (Find(pointerId)) PointerUp(pointerId, pixel);  // a lost release: end the old press first
    Press p;
    p.pointerId = pointerId;
    p.pressPixel = pixel;
    UiHit hit;
    if (Raycast(pixel, hit)) {
        p.canvas = hit.canvas;
        p.captured = hit.graphic->CapturesPointer();
        // The weak reference tells whether the component still exists, which the raw handler
        // pointer cannot, so moves and releases test it before calling through the raw one.
        p.handler.Reset(hit.handlerComponent);
        p.pointerHandler = hit.handler;
    }
    // A press that missed the UI is recorded too, uncaptured and without a handler, so its moves
    // and release reach nobody.
    presses.push_back(p);
    if (p.captured && input && Input::Current() == input) input->CapturePointer(pointerId);
    // With two captured pointers held, the second press and the first release raise nothing,
    // because the state stays true throughout.
    if (CapturedByUi() != wasCaptured) OnCaptureChanged.Raise(wasCaptured = CapturedByUi());
    if (p.pointerHandler) p.pointerHandler->OnPointerDown(MakeEvent(p, pixel));
}

void UiEventSystem::PointerMove(int pointerId, Vector2 pixel) {
    Press* p = Find(pointerId);
    if (p && p->handler) p->pointerHandler->OnDrag(MakeEvent(*p, pixel));
}

void UiEventSystem::PointerUp(int pointerId, Vector2 pixel) {
    Press* found = Find(pointerId);
    if (!found) return;
    // A copy, because the record is erased before the handler runs: `found` would dangle, and code
    // called from the handler already sees this press as ended.
    const Press p = *found;
    std::erase_if(presses, [&](const Press& q) { return q.pointerId == pointerId; });
    if (p.handler) {
        const PointerEventData e = MakeEvent(p, pixel);
        p.pointerHandler->OnPointerUp(e);
        UiHit hit;
        // OnPointerUp may have destroyed the component, so the weak reference is tested again.
        // Handlers are compared rather than graphics, so pressing on one child and releasing on
        // another still clicks their common parent.
        if (p.handler && Raycast(pixel, hit) && hit.handlerComponent == p.handler.Get()) p.pointerHandler->OnPointerClick(e);
    }
    if (CapturedByUi() != wasCaptured) OnCaptureChanged.Raise(wasCaptured = CapturedByUi());
}

}  // namespace blob
