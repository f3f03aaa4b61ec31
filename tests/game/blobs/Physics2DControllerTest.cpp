#include "game/blobs/Physics2DController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/services/RemoteConfigLoader.h"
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
    EXPECT_TRUE(Physics2DController::StepRuns());  // every step runs without a controller
}

namespace {
// Counts the fixed steps in which it is told the physics runs.
class StepProbe : public Component {
public:
    int fixedSteps = 0, running = 0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        running += Physics2DController::StepRuns() ? 1 : 0;
    }
};

struct FrameRateCase {
    float fps;
};
class LongFrames : public ::testing::TestWithParam<FrameRateCase> {
protected:
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }
};
}  // namespace

// The steps the cap drops are the same for every caller, whichever runs first in a step.
TEST_P(LongFrames, PushersHearThatAStepRunsExactlyWhenThePhysicsSteps) {
    AppConfig config;
    config.fixedFrameTime = 1.0f / GetParam().fps;
    test::TestApp t(config);
    auto* before = t.scene().CreateNode("before")->AddComponent<StepProbe>();
    Physics2DController* controller = BlobTemplates::AddPhysics(t.scene());
    auto* after = t.scene().CreateNode("after")->AddComponent<StepProbe>();
    t.Frame();
    const int frames = 30;
    const auto steps0 = PhysicsWorld2D::Get().StepCount();
    const int fixed0 = before->fixedSteps, running0 = before->running, runningAfter0 = after->running;
    t.Frames(frames);
    const auto stepped = static_cast<int>(PhysicsWorld2D::Get().StepCount() - steps0);
    const double due = 1.0 / GetParam().fps / Time::FixedDeltaTime();  // fixed steps per frame
    EXPECT_EQ(stepped, frames * std::min(controller->physicsCap, static_cast<int>(due + 1e-3)));
    EXPECT_NEAR(before->fixedSteps - fixed0, frames * due, 1);
    EXPECT_EQ(before->running - running0, stepped);
    EXPECT_EQ(after->running - runningAfter0, stepped);
}

// A resting blob stays at rest however long the frames are: the pressure acts once per
// step the physics takes. Compared after the same simulated time.
TEST_P(LongFrames, ARestingBlobStaysStillWhenFramesAreLongerThanTheStepCapCovers) {
    AppConfig config;
    config.fixedFrameTime = 1.0f / GetParam().fps;
    test::TestApp t(config);
    SoftBodySceneOptions o;
    o.stickyWalls = false;
    SoftBodyScene::Build(t.scene(), o);
    t.Frame();
    BlobComputer* b = SoftBodyScene::SpawnBlob(1, {0, 2});
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const auto start = world.StepCount();
    while (world.StepCount() - start < 3 * 180) t.Frame();  // 3 s to land and settle
    double v2 = 0;
    int samples = 0;
    while (world.StepCount() - start < 4 * 180) {
        t.Frame();
        for (const BlobParticle* p : b->BlobParticles()) v2 += glm::dot(p->Rigidbody()->Velocity(), p->Rigidbody()->Velocity());
        samples += static_cast<int>(b->BlobParticles().size());
    }
    const double rms = std::sqrt(v2 / samples);
    RecordProperty("rms_particle_speed", std::to_string(rms));
    EXPECT_LT(rms, 0.05) << "at " << GetParam().fps << " fps";
    EXPECT_NEAR(std::abs(b->Area()) / (PI * b->Radius() * b->Radius()), 1.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LongFrames,
                         ::testing::Values(FrameRateCase{60}, FrameRateCase{50}, FrameRateCase{45}, FrameRateCase{30}),
                         [](const ::testing::TestParamInfo<FrameRateCase>& info) {
                             return std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });
