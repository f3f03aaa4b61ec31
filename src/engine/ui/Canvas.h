#pragma once
// The root of a UI tree. Its rectangle is the screen, measured in canvas units: the
// reference resolution (1080 x 1920) scaled to the screen by blending, in log space, the
// width and height ratios (`matchWidthOrHeight` 0 = width only, 1 = height only).
// Canvases draw in `sortingOrder`, higher on top; within a canvas, children draw after
// (above) their parents and later siblings above earlier ones.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace blob {

// What a subtree inherits from the groups above it.
struct UiState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 r) { referenceResolution = r; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight = m; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);
    // Screen size in pixels: the app's drawable size unless overridden (tests).
    Vector2 ScreenSize() const;
    void SetScreenSizeOverride(Vector2 pixels) { screenSizeOverride = pixels; }

    float ScaleFactor() const;  // screen pixels per canvas unit
    Vector2 Size() const { return ScreenSize() / ScaleFactor(); }
    UiFrame RootFrame() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * ScaleFactor(); }
    static UiFrame ReferenceFrame();

    // Enabled top-level canvases, lowest sorting order first.
    static const std::vector<Canvas*>& Active() { return s_active; }

    // Visits every active node of the tree depth first, in drawing order, with its frame
    // and inherited state: fn(Node&, const UiFrame&, const UiState&).
    template <class Fn> void Walk(Fn&& fn) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Fn> static void WalkNode(Node& node, const UiFrame& parent, UiState state, Fn& fn);
    static void SortActive();

    Vector2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    Vector2 screenSizeOverride{0, 0};
    static inline std::vector<Canvas*> s_active;
};

// The first live component of a UI kind on a node, as GetComponent would find it, but
// without a cast per component: the walk asks this of every node every frame.
inline Component* UiComponentOf(const Node& node, Component::UiKind kind) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (c->GetUiKind() == kind && !c->IsDestroyed()) return c;
    }
    return nullptr;
}

template <class Fn>
void Canvas::Walk(Fn&& fn) const {
    const UiFrame root = RootFrame();
    Node& node = GetNode();
    UiState state;
    if (const auto* g = static_cast<const CanvasGroup*>(UiComponentOf(node, UiKind::Group)))
        state = {g->Alpha(), g->Interactable(), g->BlocksRaycasts()};
    fn(node, root, state);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) WalkNode(*node.GetChild(i), root, state, fn);
}

template <class Fn>
void Canvas::WalkNode(Node& node, const UiFrame& parent, UiState state, Fn& fn) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    // The first live rectangle and group, in one pass over the components.
    const RectTransform* rt = nullptr;
    const CanvasGroup* g = nullptr;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.GetComponentAt(i);
        if (c->GetUiKind() == UiKind::Rect && !rt && !c->IsDestroyed()) rt = static_cast<const RectTransform*>(c);
        else if (c->GetUiKind() == UiKind::Group && !g && !c->IsDestroyed()) g = static_cast<const CanvasGroup*>(c);
    }
    const UiFrame frame = rt ? rt->Compute(parent) : parent;
    if (g) {
        state.alpha *= g->Alpha();
        state.interactable = state.interactable && g->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
    }
    fn(node, frame, state);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) WalkNode(*node.GetChild(i), frame, state, fn);
}

}  // namespace blob
