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
    s_active = this;
}

void Physics2DController::OnDisable() {
    if (s_active == this) s_active = nullptr;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->SetAutoSimulation(true);
}

void Physics2DController::OnDestroy() {
    if (s_active == this) s_active = nullptr;
}

// Decided once per fixed step, by whoever asks first: the stepping below and the pushes
// of the blobs run in no set order within a step.
bool Physics2DController::RunsThisStep() {
    if (!Time::InFixedStep()) return true;
    const std::int64_t step = PhysicsWorld2D::Get().FixedStepsDone();
    if (step != decidedStep) {
        decidedStep = step;
        runs = stepsThisFrame < physicsCap;
        if (runs) ++stepsThisFrame;
    }
    return runs;
}

void Physics2DController::FixedUpdate() {
    if (RunsThisStep()) PhysicsWorld2D::Get().Simulate(Time::FixedDeltaTime());
}

// Updates run once per rendered frame, after its fixed steps.
void Physics2DController::Update() { stepsThisFrame = 0; }
