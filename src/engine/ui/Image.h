#pragma once
// A picture on the canvas, tinted by its colour: stretched (Simple, optionally keeping
// the picture's aspect), nine-sliced (Sliced: the sprite's borders keep their size), or
// partly shown (Filled: horizontally, vertically or as a clockwise sweep from the top,
// by `fillAmount` 0..1). Without a sprite it is a plain coloured rectangle.
#include <string_view>

#include "engine/ui/Graphic.h"

namespace blob {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const UiSprite* GetSprite() const { return sprite; }
    void SetSprite(const UiSprite* s) { sprite = s; }
    // By name from the sprite library; logs and draws plain when it is unknown.
    void SetSprite(std::string_view name);
    ImageType Type() const { return type; }
    void SetType(ImageType t) { type = t; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m) { fillMethod = m; }
    // 0 starts at the left / bottom; 1 at the right / top. Radial fills start at the top.
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int o) { fillOrigin = o; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool v) { preserveAspect = v; }
    // Canvas units per sprite pixel for nine-slice borders.
    float BorderScale() const { return borderScale; }
    void SetBorderScale(float s) { borderScale = s; }

    void Populate(UiDrawContext& ctx, const UiFrame& frame, float alpha) override;

private:
    void DrawSimple(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const;
    void DrawSliced(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const;
    void DrawFilled(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const;
    void DrawRadial(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const;

    const UiSprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;
    float borderScale = 1;
};

}  // namespace blob
