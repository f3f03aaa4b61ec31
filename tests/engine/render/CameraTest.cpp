/*
 * Checks the mapping between world and screen points in both projections, turning a camera by yaw,
 * and the choice of the main camera. The fixture runs a 400 by 800 app and puts the camera at (1,
 * 2, -10) looking along +z, so expected pixels can be worked out by hand. The yaw and main-camera
 * tests build their own app and need no fixture.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace blob {
namespace {

class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    // Config() is static because it runs while t is still being constructed.
    CameraTest() : t(Config()) {}
    static AppConfig Config() {
        AppConfig c;
        c.headlessSize = {400, 800};
        return c;
    }
    Camera* Make(bool ortho) {
        Node* n = t.scene().CreateNode("cam");
        n->SetPosition({1, 2, -10});
        auto* c = n->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        c->SetOrthographicSize(5);
        return c;
    }
    test::TestApp t;
};

TEST_P(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* c = Make(GetParam());
    // The point straight ahead lands in the middle of the screen, at its distance.
    const Vector3 mid = c->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(mid.x, 200, 1e-3);
    EXPECT_NEAR(mid.y, 400, 1e-3);
    EXPECT_NEAR(mid.z, 10, 1e-4);
    // +x is to the right and +y up on screen.
    const Vector3 right = c->WorldToScreenPoint({2, 3, 0});
    EXPECT_GT(right.x, 200);
    EXPECT_GT(right.y, 400);
    // Depths of 10, 14 and 30 from the camera: the z of the screen point has to carry the distance
    // for the way back to work.
    for (Vector3 w : {Vector3(-2, 5, 0), Vector3(3.5f, -1, 4), Vector3(0, 0, 20)}) {
        const Vector3 s = c->WorldToScreenPoint(w);
        const Vector3 back = c->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-3);
        EXPECT_NEAR(back.y, w.y, 1e-3);
        EXPECT_NEAR(back.z, w.z, 1e-3);
    }
    Vector3 hit;
    ASSERT_TRUE(c->ScreenToPlane({300, 100}, 0, hit));
    EXPECT_NEAR(hit.z, 0, 1e-4);
    const Vector3 s = c->WorldToScreenPoint(hit);
    EXPECT_NEAR(s.x, 300, 1e-2);
    EXPECT_NEAR(s.y, 100, 1e-2);
}

// A suite of its own, so its test runs once with a fixed projection; GetParam() has no value in a
// TEST_F.
class CameraOrtho : public CameraTest {};

TEST_F(CameraOrtho, SizeIsHalfTheViewHeight) {
    Camera* c = Make(true);
    // Size 5 shows 10 units over 800 px, so y = 7, 5 above the camera, is the top edge.
    EXPECT_NEAR(c->WorldToScreenPoint({1, 7, 0}).y, 800, 1e-3);
    EXPECT_NEAR(c->WorldToScreenPoint({1 - 2.5f, 2, 0}).x, 0, 1e-3);  // aspect 1:2
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraYaw, TurnsAboutWorldUpKeepingPitch) {
    test::TestApp t;
    Node* n = t.scene().CreateNode("cam");
    n->SetLocalEulerAngles({20, 0, 0});
    auto* c = n->AddComponent<Camera>();
    c->SetYaw(90);
    EXPECT_NEAR(c->Yaw(), 90, 1e-3);
    EXPECT_NEAR(n->Forward().y, -std::sin(20 * DEG2RAD), 1e-4);  // pitch kept
    EXPECT_NEAR(n->Forward().x, std::cos(20 * DEG2RAD), 1e-4);
    c->SetYaw(-45);
    EXPECT_NEAR(c->Yaw(), -45, 1e-3);
}

TEST(CameraMain, PrefersTheMainCameraTagAndForgetsDisabledOnes) {
    test::TestApp t;
    auto* a = t.scene().CreateNode("a")->AddComponent<Camera>();
    Node* bn = t.scene().CreateNode("b");
    bn->SetTag("MainCamera");
    auto* b = bn->AddComponent<Camera>();
    // The tag wins although a was created first.
    EXPECT_EQ(Camera::Main(), b);
    bn->SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace blob
