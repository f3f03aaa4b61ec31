#include "engine/physics3d/Rigidbody3D.h"

#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace {

using namespace blob;

class Rigidbody3DTest : public ::testing::Test {
protected:
    Rigidbody3D* Body(float mass) {
        auto* b = t.scene().CreateNode("piece")->AddComponent<Rigidbody3D>();
        b->SetMass(mass);
        return b;
    }
    void Steps(Rigidbody3D* b, int n, float dt) {
        for (int i = 0; i < n; ++i) b->Step(dt);
    }
    test::TestApp t;
};

// While kinematic nothing moves it; let go, an impulse is a velocity change of J / m and
// gravity bends the path into the parabola of the same launch.
TEST_F(Rigidbody3DTest, ImpulseLaunchesAndGravityBendsThePath) {
    Rigidbody3D* b = Body(2);
    b->AddForce({0, 10, 0}, ForceMode3D::Impulse);
    Steps(b, 10, 0.01f);
    EXPECT_EQ(b->Velocity(), Vector3(0));
    EXPECT_EQ(b->GetNode().Position(), Vector3(0));

    b->SetIsKinematic(false);
    b->AddForce({0, 14, -4}, ForceMode3D::Impulse);
    EXPECT_NEAR(b->Velocity().y, 7.0f, 1e-5f);
    EXPECT_NEAR(b->Velocity().z, -2.0f, 1e-5f);
    Steps(b, 500, 0.001f);  // half a second
    const float t = 0.5f, g = -Rigidbody3D::gravity.y;
    EXPECT_NEAR(b->GetNode().Position().y, 7 * t - 0.5f * g * t * t, 0.01f);
    EXPECT_NEAR(b->GetNode().Position().z, -2 * t, 1e-3f);
    EXPECT_NEAR(b->Velocity().y, 7 - g * t, 1e-3f);
}

// A continuous force acts for one step only; a torque impulse spins the body at J / I
// about its axis, and the pose turns by that rate over time.
TEST_F(Rigidbody3DTest, ForcesLastOneStepAndTorqueImpulsesSpin) {
    Rigidbody3D* b = Body(1);
    b->SetIsKinematic(false);
    b->SetUseGravity(false);
    b->SetAngularDrag(0);
    b->AddForce({4, 0, 0});
    Steps(b, 3, 0.5f);
    EXPECT_NEAR(b->Velocity().x, 2.0f, 1e-5f) << "4 N on 1 kg for one half-second step";

    b->SetInertia(0.5f);
    b->AddTorque({0, 0, 0.5f * 3.14159265f}, ForceMode3D::Impulse);  // pi rad/s about z
    EXPECT_NEAR(b->AngularVelocity().z, 3.14159265f, 1e-5f);
    const Quaternion before = b->GetNode().Rotation();
    Steps(b, 100, 0.005f);  // half a second: a quarter turn
    const Vector3 right = b->GetNode().Rotation() * glm::inverse(before) * Vector3(1, 0, 0);
    EXPECT_NEAR(right.x, 0.0f, 1e-3f);
    EXPECT_NEAR(right.y, 1.0f, 1e-3f);

    b->SetIsKinematic(true);
    EXPECT_EQ(b->AngularVelocity(), Vector3(0)) << "taken back, it stops";
}

}  // namespace
