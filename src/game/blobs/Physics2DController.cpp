#include "game/blobs/Physics2DController.h"

#include "engine/core/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"

using namespace blob;

void Physics2DController::OnEnable() {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.SetAutoSimulation(false);
    world.SetVelocityIterations(velocityIterations);
    world.SetPositionIterations(positionIterations);
    world.SetGravity({0, gravity});
    Time::SetFixedDeltaTime(fixedStep);
}

void Physics2DController::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->SetAutoSimulation(true);
}

void Physics2DController::FixedUpdate() {
    if (stepsThisFrame >= physicsCap) return;
    PhysicsWorld2D::Get().Simulate(Time::FixedDeltaTime());
    ++stepsThisFrame;
}

// Updates run once per rendered frame, after its fixed steps.
void Physics2DController::Update() { stepsThisFrame = 0; }
