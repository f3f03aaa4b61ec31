#pragma once
// Base of everything a canvas draws. A graphic with `raycastTarget` set is what the
// pointer hits; the hit goes to the nearest pointer handler on its node or above.
// `capturesPointer` false marks a hit area that is the play field itself (the full-screen
// input panel), so a press there does not count as a press on the UI.
#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace blob {

class UiResources;
struct UiSprite;

struct UiDrawContext {
    UiDrawList& list;
    UiResources& resources;
    float pixelScale = 1;  // screen pixels per canvas unit

    Vector2 ToScreen(Vector2 canvas) const { return canvas * pixelScale; }
    // Quad of a sprite region (or of the white texel when `sprite` is null).
    void AddSpriteQuad(const UiSprite* sprite, Vector2 canvasMin, Vector2 canvasMax, Vector4 uv01, const Color& color);
    // uv of a sprite's region for 0..1 coordinates inside the sprite (x right, y up).
    static Vector2 SpriteUv(const UiSprite* sprite, Vector2 local01, int pageSize);
};

class Graphic : public Component {
public:
    Graphic() : Component(UiKind::Graphic) {}
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }
    bool CapturesPointer() const { return capturesPointer; }
    void SetCapturesPointer(bool v) { capturesPointer = v; }

    // Appends this graphic's triangles; `alpha` is the product of the groups above it.
    virtual void Populate(UiDrawContext& ctx, const UiFrame& frame, float alpha) = 0;
    // Whether a canvas point lies on this graphic (its rectangle by default).
    virtual bool HitTest(Vector2 canvasPoint, const UiFrame& frame) const { return frame.Contains(canvasPoint); }

protected:
    Color Tinted(float alpha) const { return {color.r, color.g, color.b, color.a * alpha}; }

private:
    Color color = Color::White();
    bool raycastTarget = true;
    bool capturesPointer = true;
};

// An invisible hit area (full-screen panels, transparent buttons).
class RaycastArea : public Graphic {
public:
    void Populate(UiDrawContext&, const UiFrame&, float) override {}
};

}  // namespace blob
