#include "game/blobs/PhysicsStepGate.h"

#include <gtest/gtest.h>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "support/TestApp.h"

using namespace blob;

namespace {
// Stands in for a component that pushes on physics steps: counts the fixed steps on
// which it would push and the world steps that followed them.
class PushProbe : public Component {
public:
    Physics2DController* physics = nullptr;
    PhysicsStepGate gate;
    int fixedSteps = 0, pushes = 0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        if (gate.Stepped(physics)) ++pushes;
    }
};
}  // namespace

// On a slow frame the controller stops at its cap; a push on the steps after it would be
// added to the next step's own push.
TEST(PhysicsStepGateTest, PushesOnlyOnTheStepsTheControllerRan) {
    AppConfig config;
    config.fixedFrameTime = 0.1f;  // twelve fixed steps of 1/120 s are due each frame
    test::TestApp t(config);
    auto* controller = t.scene().CreateNode("Physics2DController")->AddComponent<Physics2DController>();
    auto* probe = t.scene().CreateNode("Probe")->AddComponent<PushProbe>();
    probe->physics = controller;
    t.Frame();
    const auto steps0 = PhysicsWorld2D::Get().StepCount();
    probe->fixedSteps = probe->pushes = 0;
    t.Frames(3);
    EXPECT_GE(probe->fixedSteps, 30);
    EXPECT_EQ(probe->pushes, 6) << "two per frame, as the controller stepped";
    EXPECT_EQ(PhysicsWorld2D::Get().StepCount() - steps0, 6);
}
