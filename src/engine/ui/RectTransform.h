#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle:
//   anchors (min, max, 0..1 of the parent) mark a box in the parent; the element is that
//   box grown by `sizeDelta`, with its `pivot` (0..1 of itself) at the box's pivot point
//   moved by `anchoredPosition`. Equal anchors give a fixed size; spread anchors stretch.
// The node's local position adds to the anchored position and its local scale scales the
// element about its pivot, so tweens can move and punch a widget without touching its
// layout. Rotation is not applied to UI.
#include "engine/core/Component.h"
#include "engine/ui/UiFrame.h"

namespace blob {

class RectTransform : public Component {
public:
    RectTransform() : Component(UiKind::Rect) {}
    const Vector2& AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 v) { anchorMin = v; }
    const Vector2& AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 v) { anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    const Vector2& Pivot() const { return pivot; }
    void SetPivot(Vector2 v) { pivot = v; }
    const Vector2& AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition = v; }
    const Vector2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 v) { sizeDelta = v; }

    // Stretch over the parent, inset by margins (left, bottom, right, top).
    void Stretch(Vector4 insets = Vector4(0));
    // A fixed-size box at an anchor point (pivot there too).
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // This element's frame for a given parent frame.
    UiFrame Compute(const UiFrame& parent) const;
    // The frame on its canvas, found by walking up to the canvas (for hit tests, tools).
    UiFrame CanvasFrame() const;

private:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
};

}  // namespace blob
