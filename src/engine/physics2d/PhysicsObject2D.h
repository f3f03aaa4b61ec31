#pragma once
// Base of every component that holds physics-library objects, so the world can reach
// them when it goes away or when a change had to wait for the end of a step.

namespace blob {

class PhysicsWorld2D;

class PhysicsObject2D {
public:
    virtual ~PhysicsObject2D() = default;

protected:
    friend class PhysicsWorld2D;
    // The world is being destroyed: forget every library pointer, touch nothing.
    virtual void OnWorldGone() = 0;
    // A change asked for while the world was locked (inside a step), applied after it.
    virtual void ApplyPending() {}

    PhysicsWorld2D* m_world = nullptr;  // set while registered

private:
    int m_objectSlot = -1;
    bool m_pendingQueued = false;
};

}  // namespace blob
