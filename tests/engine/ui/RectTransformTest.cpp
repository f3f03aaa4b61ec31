#include <gtest/gtest.h>

#include "UiFixture.h"

namespace blob {
namespace {

class RectTransformTest : public test::UiFixture {};

void ExpectRect(const UiFrame& f, Vector2 min, Vector2 max) {
    EXPECT_NEAR(f.CanvasMin().x, min.x, 0.01f);
    EXPECT_NEAR(f.CanvasMin().y, min.y, 0.01f);
    EXPECT_NEAR(f.CanvasMax().x, max.x, 0.01f);
    EXPECT_NEAR(f.CanvasMax().y, max.y, 0.01f);
}

// Three typical pieces of a screen: a bar stretched along the top, a button pinned to the
// bottom-right corner, and a card centred inside the bar.
struct Layout {
    RectTransform* bar;
    RectTransform* corner;
    RectTransform* card;
};

Layout Build(Node* root) {
    Layout l;
    l.bar = UiFactory::CreateRect(root, "bar");
    l.bar->SetAnchors({0, 1}, {1, 1});
    l.bar->SetPivot({0.5f, 1});
    l.bar->SetSizeDelta({-40, 200});           // 20 in from each side, 200 tall
    l.bar->SetAnchoredPosition({0, -10});
    l.corner = UiFactory::CreateRect(root, "corner");
    l.corner->Place({1, 0}, {-30, 30}, {150, 100});
    l.card = UiFactory::CreateRect(l.bar->NodePtr(), "card");
    l.card->SetSizeDelta({300, 120});
    return l;
}

TEST_F(RectTransformTest, ReferenceScreenLaysOutInCanvasUnits) {
    const Layout l = Build(canvas->NodePtr());
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(l.bar->CanvasFrame(), {20, 1710}, {1060, 1910});
    ExpectRect(l.corner->CanvasFrame(), {900, 30}, {1050, 130});
    ExpectRect(l.card->CanvasFrame(), {390, 1750}, {690, 1870});
}

TEST_F(RectTransformTest, TallerNarrowerScreenKeepsAnchorsAndScalesByTheBlendedRatio) {
    // 720 x 1600: width ratio 2/3, height ratio 5/6; the log blend at 0.5 is their
    // geometric mean, and the canvas grows taller than the reference to fill the screen.
    canvas->SetScreenSizeOverride({720, 1600});
    const float scale = std::sqrt((720.0f / 1080) * (1600.0f / 1920));
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5f);
    const Vector2 size = canvas->Size();
    EXPECT_NEAR(size.x, 720 / scale, 0.01f);
    EXPECT_NEAR(size.y, 1600 / scale, 0.01f);

    const Layout l = Build(canvas->NodePtr());
    ExpectRect(l.bar->CanvasFrame(), {20, size.y - 210}, {size.x - 20, size.y - 10});
    ExpectRect(l.corner->CanvasFrame(), {size.x - 180, 30}, {size.x - 30, 130});
    ExpectRect(l.card->CanvasFrame(), {size.x / 2 - 150, size.y - 170}, {size.x / 2 + 150, size.y - 50});
    // In screen pixels the corner button keeps its place relative to the screen corner.
    EXPECT_NEAR(canvas->CanvasToScreen(l.corner->CanvasFrame().CanvasMax()).x, 720 - 30 * scale, 0.01f);
}

TEST_F(RectTransformTest, NodeOffsetAndScaleMoveAndScaleAboutThePivot) {
    const Layout l = Build(canvas->NodePtr());
    l.bar->GetNode().SetLocalPosition({0, -100, 0});  // a tween sliding the bar down
    l.card->GetNode().SetLocalScale(Vector3(2, 2, 1));
    ExpectRect(l.bar->CanvasFrame(), {20, 1610}, {1060, 1810});
    // The card doubles about its centre and follows its parent.
    ExpectRect(l.card->CanvasFrame(), {240, 1590}, {840, 1830});
}

TEST_F(RectTransformTest, StretchWithInsets) {
    RectTransform* r = UiFactory::CreateRect(canvas->NodePtr(), "panel");
    r->Stretch({10, 20, 30, 40});
    ExpectRect(r->CanvasFrame(), {10, 20}, {1050, 1880});
}

}  // namespace
}  // namespace blob
