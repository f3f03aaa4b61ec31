#pragma once
// Behaviour attached to a Node. The engine calls the hooks at these moments:
//   OnCreate     once, when the node is first active in the hierarchy (for a scene or a
//                template: after the whole tree has been built)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first Update or FixedUpdate (after every object built
//                with it has been created)
//   FixedUpdate  each physics step;   Update each frame;   LateUpdate after all Updates
//   OnDisable    each time it stops being active and enabled (its routines stop here)
//   OnDestroy    once, when it is destroyed (deferred to the end of the frame)
// A component that does not override Update/FixedUpdate/LateUpdate costs nothing per frame;
// SetUpdateEnabled(false) etc. switch them off at run time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace blob {

class Node;
class Scene;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The kinds the UI walk looks for on every node each frame, told apart without a cast.
    enum class UiKind : std::uint8_t { None, Rect, Group, Graphic };
    UiKind GetUiKind() const { return m_uiKind; }

    Node& GetNode() const { return *m_node; }
    Node* NodePtr() const { return m_node; }
    Scene& GetScene() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_live; }
    bool IsDestroyed() const { return m_destroyRequested; }

    // Routines run on this component and stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    void SetUpdateEnabled(bool on);
    void SetFixedUpdateEnabled(bool on);
    void SetLateUpdateEnabled(bool on);

    // Liveness flag for holders that must notice destruction (see Weak<T>).
    std::shared_ptr<const bool> LifeToken();

    // Convenience forwarding to the node.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Application notifications, delivered to every active and enabled component.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    explicit Component(UiKind kind) : m_uiKind(kind) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_updateOverridden = false; }
    virtual void FixedUpdate() { m_fixedOverridden = false; }
    virtual void LateUpdate() { m_lateOverridden = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Hooks for engine base classes (single instances) that must act before the
    // subclass's OnCreate and after its OnDestroy without subclasses calling up.
    virtual void EngineCreate() {}
    virtual void EngineDestroy() {}

private:
    friend class Node;
    friend class Scene;

    Node* m_node = nullptr;
    UiKind m_uiKind = UiKind::None;
    bool m_enabled = true;
    bool m_created = false;          // OnCreate ran (or is running)
    bool m_creating = false;         // inside EngineCreate/OnCreate
    bool m_started = false;          // Start ran
    bool m_live = false;             // active and enabled, OnEnable ran
    bool m_destroyRequested = false;
    bool m_destroyed = false;        // OnDestroy ran
    bool m_startQueued = false;
    bool m_inBuild = false;          // waiting for its build scope to close
    bool m_updateOverridden = true;  // cleared by the base hooks on their first call
    bool m_fixedOverridden = true;
    bool m_lateOverridden = true;
    bool m_wantUpdate = true;
    bool m_wantFixed = true;
    bool m_wantLate = true;
    int m_updateSlot = -1;  // index in the scene's dispatch lists, -1 when absent
    int m_fixedSlot = -1;
    int m_lateSlot = -1;
    std::shared_ptr<bool> m_alive;
};

// A pointer that reads as null once its component or node has been destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) { Reset(p); }  // NOLINT: implicit on purpose, like a pointer
    void Reset(T* p) {
        m_ptr = p;
        m_alive = p ? p->LifeToken() : nullptr;
    }
    T* Get() const { return (m_alive && *m_alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace blob

// Node completes the forwarding templates above.
#include "engine/core/Node.h"
