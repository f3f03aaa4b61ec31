#include "game/blobs/BlobSplashParticle.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"
#include "game/blobs/BlobTemplates.h"
#include "support/TestApp.h"

using namespace blob;

namespace {

class SplashDrop : public ::testing::Test {
protected:
    BlobSplashParticle* Spawn(Vector3 at) {
        return ObjectPool::Get().Spawn<BlobSplashParticle>(BlobTemplates::SplashDrop(), at, Quaternion(1, 0, 0, 0));
    }
    bool Parked() const { return ObjectPool::Get().ParkedCount(BlobTemplates::SplashDrop()) == 1; }
    test::TestApp t;
};

// Left alone it falls at 5 units/s^2 (starting mostly toward the viewer) and is back in
// the pool after its three seconds.
TEST_F(SplashDrop, FallsFreelyAndGoesBackToThePoolAfterItsLife) {
    BlobSplashParticle* d = Spawn({0, 0, 0});
    const Vector3 v0 = d->Velocity();
    EXPECT_NEAR(glm::length(v0), d->force, 1e-3f);
    EXPECT_LT(v0.z, -0.9f * d->force);
    t.Frames(60);  // one second
    EXPECT_NEAR(d->Velocity().y - v0.y, -5.0f, 0.01f);
    EXPECT_NEAR(d->Velocity().x, v0.x, 1e-5f);
    EXPECT_LT(d->GetNode().Position().z, -4.0f);
    t.Frames(115);
    EXPECT_FALSE(Parked());
    t.Frames(10);
    EXPECT_TRUE(Parked());
}

// Sent to a target it stops falling and arrives in distance / moveSpeed seconds, slow at
// first (quadratic ease-in), at half size, calling back once on arrival.
TEST_F(SplashDrop, FliesToItsTargetWithAnEaseInAndCallsBack) {
    BlobSplashParticle* d = Spawn({0, 0, 0});
    d->moveSpeed = 10;
    const Vector3 from = d->GetNode().Position();
    const Vector3 to = from + Vector3(0, 10, 0);
    int arrived = 0;
    d->MoveToTarget(to, [&] { ++arrived; });
    EXPECT_TRUE(d->IsMovingToTarget());
    t.Frames(30);  // half the one-second flight
    EXPECT_NEAR(d->GetNode().Position().y - from.y, 2.5f, 0.3f);
    EXPECT_NEAR(d->GetNode().Position().x, from.x, 1e-4f);
    EXPECT_EQ(arrived, 0);
    t.Frames(32);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(glm::distance(d->GetNode().Position(), to), 0.0f, 1e-4f);
    EXPECT_NEAR(d->GetNode().LocalScale().x, 0.5f, 1e-4f);
    t.Frames(30);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(glm::distance(d->GetNode().Position(), to), 0.0f, 1e-4f);  // no falling on arrival
}

// A drop that goes back to the pool mid-flight never calls back, and the next use falls
// freely again at full size.
TEST_F(SplashDrop, ReturningMidFlightCancelsTheFlight) {
    BlobSplashParticle* d = Spawn({0, 0, 0});
    d->moveSpeed = 1;
    int arrived = 0;
    d->MoveToTarget(d->GetNode().Position() + Vector3(0, 10, 0), [&] { ++arrived; });
    t.Frames(200);  // past its life, long before it would arrive
    ASSERT_TRUE(Parked());
    BlobSplashParticle* again = Spawn({0, 0, 0});
    ASSERT_EQ(again, d);
    EXPECT_FALSE(again->IsMovingToTarget());
    EXPECT_FLOAT_EQ(again->GetNode().LocalScale().x, 1.0f);
    t.Frames(600);
    EXPECT_EQ(arrived, 0);
}

}  // namespace
