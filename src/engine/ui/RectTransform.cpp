/*
 * Resolves anchored rectangles into canvas frames. FrameAt recurses up to the nearest canvas, then
 * each rectangle on the way back applies Compute to its parent's frame, so position and scale
 * accumulate from the top down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace blob {

void RectTransform::Stretch(Vector4 insets) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets (10, 20, 30, 40) give a size delta of (-40, -60) and a position of (-10, -10): uneven
    // margins shift the centre by half their difference.
    sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
    anchoredPosition = {(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

UiFrame RectTransform::Compute(const UiFrame& parent) const {
    const Vector2 parentSize = parent.max - parent.min;
    const Vector2 boxMin = parent.min + anchorMin * parentSize;
    const Vector2 boxMax = parent.min + anchorMax * parentSize;
    const Vector2 size = boxMax - boxMin + sizeDelta;
    const Node& node = GetNode();
    const Vector3& offset = node.LocalPosition();
    const Vector3& scale = node.LocalScale();
    const Vector2 pivotInParent = boxMin + (boxMax - boxMin) * pivot + anchoredPosition + Vector2(offset.x, offset.y);
    UiFrame f;
    f.origin = parent.ToCanvas(pivotInParent);
    f.scale = parent.scale * Vector2(scale.x, scale.y);
    // Min and max are measured from the pivot, which is the origin, so scaling leaves the pivot in
    // place.
    f.min = -size * pivot;
    f.max = f.min + size;
    return f;
}

namespace {
// Composed from the canvas down through the parents' rectangles; recursion keeps the
// walk off the heap (widgets ask for this every frame).
UiFrame FrameAt(const Node* n) {
    if (!n) return Canvas::ReferenceFrame();
    if (const auto* canvas = n->GetComponent<Canvas>()) return canvas->RootFrame();
    const UiFrame parent = FrameAt(n->Parent());
    const auto* rt = n->GetComponent<RectTransform>();
    // A node without a rectangle passes its parent's frame on unchanged, and its own position and
    // scale are ignored.
    return rt ? rt->Compute(parent) : parent;
}
}  // namespace

UiFrame RectTransform::CanvasFrame() const { return FrameAt(&GetNode()); }

}  // namespace blob
