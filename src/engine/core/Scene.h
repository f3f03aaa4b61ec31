#pragma once
// The world of live nodes: the loaded scene's roots plus the persistent roots that
// survive scene loads. It owns the routines, the frame systems (physics, tweens,
// rendering) and the deferred-destruction queue, and dispatches the component hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace blob {

// An engine service stepped by the loop (physics, tweens, renderer). Registered systems
// run in registration order within each phase. A system may be added or removed from any
// callback, a system's own included: one added during a phase joins from the next phase,
// one removed is not called again.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnFixedStep(float /*dt*/) {}   // after the FixedUpdates of each step
    virtual void OnUpdate() {}                  // after Updates and frame routines
    virtual void OnLateUpdate() {}              // after LateUpdates
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}              // after end-of-frame routines
    virtual void OnSceneUnload() {}             // before the non-persistent roots go
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running app (the last one constructed that still lives).
    static Scene& Current();
    static bool HasCurrent() { return s_current != nullptr; }

    // --- objects
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // For tools and tests: at once, with OnDisable and OnDestroy.
    void DestroyImmediate(Node* node);
    void DontDestroyOnLoad(Node* node);

    // While a build scope is open, OnCreate/OnEnable wait until the outermost scope closes,
    // so that a tree is complete (and its fields set) before any of it wakes up.
    void BeginBuild() { ++m_buildDepth; }
    bool IsBuilding() const { return m_buildDepth > 0; }
    void EndBuild();
    struct BuildScope {
        Scene& s;
        explicit BuildScope(Scene& scene) : s(scene) { s.BeginBuild(); }
        ~BuildScope() { s.EndBuild(); }
    };

    // --- queries (roots in creation order, depth first)
    std::size_t RootCount() const { return m_roots.size(); }
    Node* GetRoot(std::size_t i) const { return m_roots[i].get(); }
    Node* Find(std::string_view name, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    void FindWithTag(std::string_view tag, std::vector<Node*>& out) const;

    // --- routines and systems
    RoutineScheduler& Routines() { return m_routines; }
    RoutineHandle StartRoutine(Routine r) { return m_routines.Start(nullptr, std::move(r)); }
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    template <class T> T* GetSystem() const;

    // --- the frame, in order (the app loop calls these; tests may too)
    void RunStarts();
    void RunFixedStep(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunRender();
    void RunEndOfFrame();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Destroys every non-persistent root now (scene change).
    void UnloadNonPersistent();

private:
    friend class Node;
    friend class Component;

    void OnComponentAttached(Component* c);
    void RefreshSubtree(Node* node);           // apply activity to components of a subtree
    void RefreshComponent(Component* c);       // create / enable / disable as its state says
    void SyncLists(Component* c);               // dispatch lists follow live/wanted/overridden
    void ProcessDestroyQueue();
    void DestroyNodeNow(Node* node);
    void TearDown(Node* node);                 // OnDisable + OnDestroy of a subtree
    void TearDownComponent(Component* c);
    template <class Fn> void ForEachIn(std::vector<std::unique_ptr<Node>>& list, Fn&& fn);
    template <class Fn> void ForEachSystem(Fn&& fn);
    std::unique_ptr<Node> DetachNode(Node* node);
    template <class Fn> void ForEachNode(Fn&& fn, bool includeInactive) const;
    template <class Hook> void Dispatch(std::vector<Component*>& list, Hook hook, bool& dirty);
    static void CompactList(std::vector<Component*>& list, int Component::*slot);

    std::vector<std::unique_ptr<Node>> m_roots;
    std::vector<Component*> m_updateList, m_fixedList, m_lateList, m_startQueue;
    bool m_updateDirty = false, m_fixedDirty = false, m_lateDirty = false;
    std::vector<Component*> m_buildQueue;
    int m_buildDepth = 0;
    std::vector<Node*> m_destroyNodes;
    std::vector<Component*> m_destroyComponents;
    std::vector<FrameSystem*> m_systems;       // null: removed during a walk, erased after it
    int m_systemWalks = 0;
    bool m_systemsDirty = false;
    std::uint64_t m_walkStamps = 0;            // last stamp of ForEachIn, never reused
    RoutineScheduler m_routines;
    bool m_tearingDown = false;

    static inline Scene* s_current = nullptr;
};

// Shorthands used throughout the game code.
inline Node* CreateNode(std::string name, Node* parent = nullptr) { return Scene::Current().CreateNode(std::move(name), parent); }
inline void Destroy(Node* node) { Scene::Current().Destroy(node); }
inline void Destroy(Component* c) { Scene::Current().Destroy(c); }

// ---------------------------------------------------------------- templates

template <class Fn>
void Scene::ForEachNode(Fn&& fn, bool includeInactive) const {
    for (const auto& root : m_roots) {
        if (root->m_destroyRequested) continue;
        if (!includeInactive && !root->m_activeSelf) continue;
        if (!fn(*root)) return;
        bool go = true;
        root->ForEachInSubtree([&](const Node& n) { return go = fn(n); }, includeInactive);
        if (!go) return;
    }
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachNode([&](const Node& n) {
        if (n.m_destroyRequested) return true;
        T* t = n.GetComponent<T>();
        if (t && (includeInactive || t->Enabled())) found = t;
        return found == nullptr;
    }, includeInactive);
    return found;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    ForEachNode([&](const Node& n) {
        if (!n.m_destroyRequested) n.GetComponents<T>(out);
        return true;
    }, includeInactive);
}

template <class T>
T* Scene::GetSystem() const {
    for (FrameSystem* s : m_systems)
        if (auto* t = s ? dynamic_cast<T*>(s) : nullptr) return t;
    return nullptr;
}

}  // namespace blob
