#include "game/blobs/Physics2DController.h"

#include <gtest/gtest.h>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "support/TestApp.h"

using namespace blob;

TEST(Physics2DControllerTest, StepsByHandAtMostTwiceAFrameSoASlowFrameFallsBehind) {
    AppConfig config;
    config.fixedFrameTime = 0.1f;  // a slow frame: twelve fixed steps of 1/120 s are due
    test::TestApp t(config);
    auto* controller = t.scene().CreateNode("Physics2DController")->AddComponent<Physics2DController>();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    EXPECT_FALSE(world.AutoSimulation());
    t.Frame();
    auto before = world.StepCount();
    t.Frames(3);
    EXPECT_EQ(world.StepCount() - before, 6);

    controller->SetEnabled(false);  // the engine steps by itself again, catching up
    EXPECT_TRUE(world.AutoSimulation());
    before = world.StepCount();
    t.Frame();
    EXPECT_GE(world.StepCount() - before, 11);
}
