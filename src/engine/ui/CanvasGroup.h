#pragma once
// A common alpha for a subtree, and switches that make the subtree ignore the pointer
// (`blocksRaycasts` false) or stop reacting while still blocking (`interactable` false).
#include "engine/core/Component.h"

namespace blob {

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(UiKind::Group) {}
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace blob
