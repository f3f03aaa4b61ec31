#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/blobs/BlobTemplates.h"
#include "game/level/LevelFixture.h"
#include "game/level/Rotate.h"
#include "game/level/RotateByY.h"
#include "game/level/Wobble.h"

namespace {

using namespace blob;

class StageMotionTest : public LevelFixture {};

float ZDegrees(const Node& n) {
    const Vector3 x = n.Rotation() * Vector3(1, 0, 0);
    return std::atan2(x.y, x.x) * RAD2DEG;
}

// A paddle turns at its speed through the physics of the game's field (which steps
// several times a frame); a decoration turns at its speed each frame.
TEST_F(StageMotionTest, PaddlesAndSpinnersTurnAtTheirSpeed) {
    Switches(Classic());
    BlobTemplates::AddPhysics(t.scene());
    Node* paddle = nullptr;
    Node* spinner = nullptr;
    {
        Scene::BuildScope scope(t.scene());
        paddle = t.scene().CreateNode("paddle");
        paddle->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        paddle->AddComponent<BoxCollider2D>()->SetSize({2, 0.4f});
        paddle->AddComponent<Rotate>()->speed = 45;
        spinner = t.scene().CreateNode("spinner");
        spinner->AddComponent<RotateByY>();  // -60 degrees per second
    }
    t.Frames(60);
    EXPECT_NEAR(ZDegrees(*paddle), 45, 1.5f);
    EXPECT_NEAR(ZDegrees(*spinner), -60, 1.5f);
}

// The gauge: the fill maps into its range (clamped), each droplet's slosh adds up to a
// cap and settles by itself.
TEST_F(StageMotionTest, GaugeFillsWithinItsRangeAndItsSloshSettles) {
    auto* w = t.scene().CreateNode("gauge")->AddComponent<Wobble>();
    w->inner = std::make_shared<Material>();
    w->outter = std::make_shared<Material>();
    w->fillRange = {0.2f, 0.8f};
    t.Frame();
    w->SetFill(0.5f);
    EXPECT_NEAR(w->inner->GetFloat("Fill"), 0.5f, 1e-5f);
    w->SetFill(3);
    EXPECT_NEAR(w->outter->GetFloat("Fill"), 0.8f, 1e-5f);
    for (int i = 0; i < 40; ++i) w->AddWobble(1);
    EXPECT_FLOAT_EQ(w->wobbleAmountToAddX, w->maxWobble);
    t.Frames(300);
    EXPECT_LT(w->wobbleAmountToAddX, 0.1f * w->maxWobble);
}

}  // namespace
