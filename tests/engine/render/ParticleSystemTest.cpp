/*
 * Runs particle systems through whole app frames and checks how many particles live, how far they
 * fall and what colour they get. Make returns a system that has already played its burst; tests
 * that need other settings change them afterwards and then call Play or Emit. Positions and
 * colours are read from the vertices that BuildGeometry writes.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"
#include "support/TestApp.h"

namespace blob {
namespace {

class Particles : public ::testing::Test {
protected:
    ParticleSystem* Make(int burst, float life) {
        // Opened before AddComponent because the settings are filled in after it, yet the tests
        // expect this burst to be there once Make returns.
        Scene::BuildScope build(t.scene());
        auto* ps = t.scene().CreateNode("fx")->AddComponent<ParticleSystem>();
        auto& s = ps->GetSettings();
        s.burstCount = burst;
        s.startLifetime = life;
        s.duration = life;
        s.maxParticles = 64;
        s.playOnEnable = true;
        return ps;
    }
    // Density is static and shared by all systems, so a test that lowers it would thin out the
    // bursts of later ones.
    void TearDown() override { ParticleSystem::SetDensity(1); }
    test::TestApp t;
};

TEST_F(Particles, ABurstLivesItsLifeThenIsGone) {
    ParticleSystem* ps = Make(20, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 20u);
    t.Frames(20);  // 0.33 s
    EXPECT_EQ(ps->ParticleCount(), 20u);
    t.Frames(15);  // 0.58 s
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, ThePoolCapsBurstsAndDensityScalesThem) {
    ParticleSystem* ps = Make(100, 1);
    EXPECT_EQ(ps->ParticleCount(), 64u);
    // Empties the full pool, so the next count is 30 x 0.5 = 15 alone.
    ps->Clear();
    ParticleSystem::SetDensity(0.5f);
    ps->Emit(30);
    EXPECT_EQ(ps->ParticleCount(), 15u);
}

TEST_F(Particles, GravityPullsAndARateEmitsWhilePlaying) {
    // A life of 10 s outlasts the 1.5 s run, so no particle dies and the count equals what was
    // emitted.
    ParticleSystem* ps = Make(0, 10);
    auto& s = ps->GetSettings();
    s.startSpeed = 0;
    s.gravity = {0, -10, 0};
    s.emissionRate = 30;
    s.duration = 1;
    ps->Play();
    t.Frames(30);  // 0.5 s at 30 per second
    EXPECT_NEAR(double(ps->ParticleCount()), 15.0, 1.0);
    t.Frames(60);  // emission stops after its 1 s duration
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_NEAR(double(ps->ParticleCount()), 30.0, 1.0);
    // The first particle has fallen for about 1.5 s: y = -g t^2 / 2.
    Node* camNode = t.scene().CreateNode("cam");
    auto* cam = camNode->AddComponent<Camera>();
    DynamicGeometry g;
    ps->BuildGeometry(g, *cam);
    ASSERT_EQ(g.Vertices().size(), ps->ParticleCount() * 4);
    float lowest = 0;
    for (const DynamicVertex& v : g.Vertices()) lowest = std::min(lowest, v.position[1]);
    // -11.25, with slack for the quad's own size and the first particle's emission time.
    EXPECT_NEAR(lowest, -0.5f * 10 * 1.5f * 1.5f, 0.5f);
}

TEST_F(Particles, GradientsTintByAgeAndBySpeed) {
    ParticleSystem* ps = Make(1, 1);
    auto& s = ps->GetSettings();
    s.fadeOut = false;
    s.gravity = {0, 0, 0};
    s.startSpeed = 2;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient(Color(1, 1, 1, 1), Color(1, 0, 0, 1));  // white, then red
    s.colorBySpeedEnabled = true;
    s.colorBySpeed = Gradient(Color(0, 0, 0, 1), Color(1, 1, 1, 1));  // dark when slow
    s.colorBySpeedRange = {0, 4};                                       // 2 units/s: half
    // Make's burst came out before these settings; dropping it leaves one particle, launched at
    // speed 2.
    ps->Clear();
    ps->Emit(1);
    t.Frames(30);  // half its life
    Node* camNode = t.scene().CreateNode("cam");
    auto* cam = camNode->AddComponent<Camera>();
    DynamicGeometry g;
    ps->BuildGeometry(g, *cam);
    ASSERT_EQ(g.Vertices().size(), 4u);
    // Half-way from white to red is (1, 0.5, 0.5), and half speed multiplies that by 0.5.
    const auto* c = g.Vertices()[0].color;
    EXPECT_NEAR(c[0], 128, 2);  // 1 x 0.5
    EXPECT_NEAR(c[1], 64, 2);   // 0.5 x 0.5
    EXPECT_EQ(c[3], 255);
}

}  // namespace
}  // namespace blob

