#include "engine/ui/Panel.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"

namespace blob {

void Panel::OnCreate() {
    // Panels created after the manager's set-up join it here; the others it finds itself.
    if (PanelManager* m = PanelManager::Instance()) m->Register(this);
}

void Panel::SetFullScreen(bool v) {
    fullScreen = v;
    if (v) EnsureHitArea();
    if (hitArea) hitArea->SetRaycastTarget(v);
}

void Panel::EnsureHitArea() {
    if (hitArea) return;
    if (!GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>()->Stretch();
    hitArea = GetComponent<RaycastArea>();
    if (!hitArea) hitArea = GetNode().AddComponent<RaycastArea>();
}

void Panel::OnPointerDown(const PointerEventData&) {}
void Panel::OnPointerUp(const PointerEventData&) {}

}  // namespace blob
