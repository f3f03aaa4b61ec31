#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/ui/Canvas.h"

namespace blob {

void RectTransform::Stretch(Vector4 insets) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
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
    f.min = -size * pivot;
    f.max = f.min + size;
    return f;
}

UiFrame RectTransform::CanvasFrame() const {
    std::vector<const RectTransform*> chain;
    const Canvas* canvas = nullptr;
    for (const Node* n = &GetNode(); n; n = n->Parent()) {
        if ((canvas = n->GetComponent<Canvas>())) break;
        if (const auto* rt = n->GetComponent<RectTransform>()) chain.push_back(rt);
    }
    UiFrame frame = canvas ? canvas->RootFrame() : Canvas::ReferenceFrame();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = (*it)->Compute(frame);
    return frame;
}

}  // namespace blob
