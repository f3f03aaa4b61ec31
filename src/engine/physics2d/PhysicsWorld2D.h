#pragma once
// The 2D physics world of the loaded scene: gravity, iterations, stepping, trigger
// notifications and overlap queries. It is a frame system: with automatic simulation on
// it advances one fixed step after the FixedUpdates of each step; with it off, nothing
// moves until someone calls Simulate(step).
//
// After each step dynamic bodies write their pose to their nodes; kinematic bodies (at
// rest) and bodies with no enabled collider follow their nodes instead. Trigger enter and
// exit notifications are raised after the step, never from inside it, and changes asked
// for while the step runs are queued and applied right after it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2DTypes.h"

class b2World;
class b2Body;

namespace blob {

class Collider2D;
class PhysicsObject2D;
class Rigidbody2D;

class PhysicsWorld2D final : public FrameSystem {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the current scene, made on first use; it goes with the scene.
    static PhysicsWorld2D& Get();
    static PhysicsWorld2D* Find();  // null when none was made

    Vector2 Gravity() const;
    void SetGravity(const Vector2& g);
    bool AutoSimulation() const { return m_autoSimulation; }
    void SetAutoSimulation(bool on) { m_autoSimulation = on; }
    int VelocityIterations() const { return m_velocityIterations; }
    void SetVelocityIterations(int n) { m_velocityIterations = n < 1 ? 1 : n; }
    int PositionIterations() const { return m_positionIterations; }
    void SetPositionIterations(int n) { m_positionIterations = n < 1 ? 1 : n; }

    // One step of `step` seconds with everything around it (node sync, queued changes,
    // trigger notifications). Ignored when called from inside a step.
    void Simulate(float step);
    // Only the library's own step, nothing of ours: the baseline of the benchmarks.
    void StepLibraryOnly(float step);
    std::int64_t StepCount() const { return m_stepCount; }
    // Fixed steps of the loop finished so far, whether the world stepped in them or not.
    // Read during the FixedUpdates of one step it names that step, whatever their order.
    std::int64_t FixedStepsDone() const { return m_fixedSteps; }
    // Seconds spent inside the library's step since the last reset (benchmarks).
    double LibrarySeconds() const { return m_librarySeconds; }
    void ResetLibraryClock() { m_librarySeconds = 0; }
    bool IsLocked() const;
    // The rigid bodies of live components, and the joints in the world (checks and tools).
    const std::vector<Rigidbody2D*>& Bodies() const { return m_bodies; }
    int JointCount() const;

    // Colliders overlapping a box rotated by `angleDegrees` about its centre, written
    // into `results` (at most `capacity`). Returns how many were found.
    int OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees,
                   const ContactFilter2D& filter, Collider2D** results, int capacity) const;

    void OnFixedStep(float dt) override;

    // --- for the physics components
    b2World& Library() { return *m_world; }
    b2Body* Ground() const { return m_ground; }  // static body at the origin, for world anchors
    void Register(PhysicsObject2D* object);
    void Unregister(PhysicsObject2D* object);
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddOwnedStatic(Collider2D* collider);  // colliders with their own static body
    void RemoveOwnedStatic(Collider2D* collider);
    void QueueChange(PhysicsObject2D* object);
    void RefilterAll();
    void QueueTrigger(Collider2D* a, Collider2D* b, bool enter);
    void ForgetCollider(Collider2D* collider);

private:
    class Listener;
    void PullFollowers();
    void PushPoses();
    void ApplyPendingChanges();
    void DeliverTriggers();

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    b2Body* m_ground = nullptr;
    bool m_autoSimulation = true;
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    std::int64_t m_stepCount = 0;
    std::int64_t m_fixedSteps = 0;
    double m_librarySeconds = 0;

    std::vector<PhysicsObject2D*> m_objects;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_ownedStatics;
    std::vector<PhysicsObject2D*> m_pending, m_applying;
    struct TriggerEvent {
        Collider2D* a;
        Collider2D* b;
        bool enter;
    };
    std::vector<TriggerEvent> m_triggers, m_delivering;
};

}  // namespace blob
