/*
 * Works out the canvas scale and root rectangle from the screen size, and keeps the shared list of
 * enabled top-level canvases in sorting order as they are enabled, disabled or reordered.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"

namespace blob {

void Canvas::SetSortingOrder(int order) {
    sortingOrder = order;
    SortActive();
}

Vector2 Canvas::ScreenSize() const {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    if (App::Exists()) {
        const Vector2 s = App::Get().GetPlatform().DrawableSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return referenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vector2 screen = ScreenSize();
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving evenly: at match 0.5, a width ratio of 2 and
    // a height ratio of 0.5 cancel to a scale of 1.
    return std::exp2(LerpF(w, h, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

UiFrame Canvas::RootFrame() const {
    UiFrame f;
    f.max = Size();
    return f;
}

UiFrame Canvas::ReferenceFrame() {
    UiFrame f;
    f.max = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
    return f;
}

void Canvas::OnEnable() {
    // A canvas inside another canvas is drawn as part of it.
    if (NodePtr()->Parent() && NodePtr()->Parent()->GetComponentInParent<Canvas>()) return;
    s_active.push_back(this);
    SortActive();
}

// Finds nothing to erase for a canvas that OnEnable left out as nested.
void Canvas::OnDisable() { std::erase(s_active, this); }

void Canvas::SortActive() {
    // A stable sort lets canvases of equal order keep their relative places.
    std::stable_sort(s_active.begin(), s_active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace blob
