/*
 * Owns the node tree and takes components through creation, enabling, updates and destruction.
 * RefreshComponent compares a component's wanted state with its current one and runs the hooks in
 * between; the Run methods then pass each loop phase to components, routines and frame systems.
 * Hooks may change the tree or the lists during a walk, so walks go by index or stamp, and
 * components leaving an update list leave a null that is closed after the dispatch. Destroy only
 * queues, and RunEndOfFrame empties the queue, while DestroyImmediate frees at once.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace blob {

// ---------------------------------------------------------------- walks

template <class Fn>
void Scene::ForEachIn(std::vector<std::unique_ptr<Node>>& list, Fn&& fn) {
    // Hooks run by `fn` may add, move or free nodes of `list`, so an index walk would skip
    // the one after a node that left. Each walk stamps what it visited; at the end it looks
    // once more from the start for nodes that came in or moved back meanwhile. A node that
    // another walk of the same list restamped is visited again, which refresh and teardown
    // take in their stride.
    const std::uint64_t stamp = ++m_walkStamps;
    auto next = [&](std::size_t from) {
        for (std::size_t j = from; j < list.size(); ++j)
            if (list[j]->m_walkStamp != stamp) return j;
        return list.size();
    };
    // If A's hook moves A out of [A, B, C], the list becomes [B, C]; the search goes on from index
    // 0 and finds B, which a plain ++i would have skipped.
    for (std::size_t i = 0;;) {
        i = next(i);
        if (i == list.size()) i = next(0);
        if (i == list.size()) return;
        Node* node = list[i].get();
        node->m_walkStamp = stamp;
        fn(node);
    }
}

template <class Fn>
void Scene::ForEachSystem(Fn&& fn) {
    // A callback may add or remove systems (the first tween made in a trigger handler):
    // index over the systems of the walk's start; removal leaves a hole until the walk ends.
    ++m_systemWalks;
    const std::size_t count = m_systems.size();
    for (std::size_t i = 0; i < count; ++i)
        if (FrameSystem* s = m_systems[i]) fn(s);
    // Only the outermost walk closes the holes, since erasing in a nested one would shift entries
    // under the walk around it.
    if (--m_systemWalks == 0 && m_systemsDirty) {
        m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), nullptr), m_systems.end());
        m_systemsDirty = false;
    }
}

// ---------------------------------------------------------------- scene

Scene::Scene() {
    m_updateList.reserve(1024);
    m_fixedList.reserve(1024);
    m_lateList.reserve(256);
    s_current = this;
}

Scene::~Scene() {
    // From here on RefreshComponent works out `live` as false, so hooks run during the teardown
    // cannot enable anything.
    m_tearingDown = true;
    m_routines.StopEverything();
    // A hook may still make a root (a lazy singleton reached from OnDestroy): it goes too.
    ForEachIn(m_roots, [this](Node* root) { TearDown(root); });
    // Nodes are freed only after all the hooks have run, so an OnDestroy can still reach other
    // nodes of the scene.
    m_roots.clear();
    if (s_current == this) s_current = nullptr;
}

Scene& Scene::Current() {
    if (!s_current) {
        Log::Error("Scene::Current() with no scene alive: create an App (or a Scene in tests) first");
        std::abort();
    }
    return *s_current;
}

// ---------------------------------------------------------------- objects

Node* Scene::CreateNode(std::string name, Node* parent) {
    // Ownership goes to the parent's child list or to m_roots; the returned pointer is only
    // borrowed and dies with the node.
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node* raw = node.get();
    raw->m_parent = parent;
    if (parent && parent->m_tornDown) {
        // Made from a hook of a subtree being destroyed: it goes with it and never wakes.
        raw->m_tornDown = raw->m_destroyRequested = true;
    }
    if (parent) {
        parent->m_children.push_back(std::move(node));
        raw->RefreshActiveInHierarchy();
    } else {
        m_roots.push_back(std::move(node));
    }
    return raw;
}

// The node stays in the tree until the queue is processed, but its m_alive flag drops now, so
// holders of the flag see it as gone at once. A second request does nothing.
void Scene::Destroy(Node* node) {
    if (!node || node->m_destroyRequested) return;
    node->m_destroyRequested = true;
    if (node->m_alive) *node->m_alive = false;
    m_destroyNodes.push_back(node);
}

// Unlike for a node, the alive flag is left set until TearDownComponent runs.
void Scene::Destroy(Component* c) {
    if (!c || c->m_destroyRequested) return;
    c->m_destroyRequested = true;
    m_destroyComponents.push_back(c);
}

// Works on a node that is already queued too: DestroyNodeNow takes it out of the queue. Pointers
// into the subtree dangle once this returns.
void Scene::DestroyImmediate(Node* node) {
    if (!node) return;
    node->m_destroyRequested = true;
    DestroyNodeNow(node);
}

void Scene::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    // UnloadNonPersistent looks at the flag on roots only, so a child must become a root for it to
    // count.
    if (node->m_parent) node->SetParent(nullptr, true);
    node->m_persistent = true;
}

void Scene::EndBuild() {
    if (--m_buildDepth > 0) return;
    // Components added by the build wake in the order they were added.
    std::vector<Component*> queue;
    // Swapped out because the hooks run below may open a build of their own, which fills
    // m_buildQueue again.
    queue.swap(m_buildQueue);
    // Clears all the flags before the first hook runs; otherwise a hook that activates a later
    // component of the same build would have its refresh turned away.
    for (Component* c : queue) c->m_inBuild = false;
    for (Component* c : queue)
        if (!c->m_destroyed) RefreshComponent(c);
}

// Hands ownership to the caller, so the subtree is freed when the result is dropped. m_parent is
// left as it was.
std::unique_ptr<Node> Scene::DetachNode(Node* node) {
    auto& list = node->m_parent ? node->m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<Node> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    Log::Error("DetachNode: '{}' is not where its parent says", node->m_name);
    std::abort();
}

// ---------------------------------------------------------------- queries

Node* Scene::Find(std::string_view name, bool includeInactive) const {
    Node* found = nullptr;
    ForEachNode([&](const Node& n) {
        // Nodes awaiting destruction are passed over, so a replacement of the same name made in
        // the same frame is the one found.
        if (n.m_name == name && !n.m_destroyRequested) found = const_cast<Node*>(&n);
        return found == nullptr;
    }, includeInactive);
    return found;
}

// Appends to `out` without clearing it, and leaves out inactive nodes.
void Scene::FindWithTag(std::string_view tag, std::vector<Node*>& out) const {
    ForEachNode([&](const Node& n) {
        if (n.m_tag == tag && !n.m_destroyRequested) out.push_back(const_cast<Node*>(&n));
        return true;
    }, false);
}

// ---------------------------------------------------------------- lifecycle

void Scene::OnComponentAttached(Component* c) {
    if (m_buildDepth > 0) {
        c->m_inBuild = true;
        m_buildQueue.push_back(c);
        return;
    }
    RefreshComponent(c);
}

// A node's own components are refreshed before those of its children, so parents wake first.
void Scene::RefreshSubtree(Node* node) {
    // Components may add siblings from their hooks: walk by index, re-reading the size.
    for (std::size_t i = 0; i < node->m_components.size(); ++i) RefreshComponent(node->m_components[i].get());
    ForEachIn(node->m_children, [this](Node* child) { RefreshSubtree(child); });
}

void Scene::RefreshComponent(Component* c) {
    // m_creating: its EngineCreate or OnCreate moved or re-activated the node; the call that
    // is creating it enables it once OnCreate has run.
    if (c->m_inBuild || c->m_destroyed || c->m_creating) return;
    Node* node = c->m_node;
    if (node->m_tornDown) return;  // added to a node being destroyed: it never wakes
    // Creation waits for the node's first activation and happens once. It does not depend on
    // m_enabled: a disabled component on an active node gets OnCreate, but no OnEnable or Start
    // yet.
    if (!c->m_created) {
        if (!node->m_activeInHierarchy) return;
        c->m_created = true;
        c->m_creating = true;
        c->EngineCreate();
        c->OnCreate();
        c->m_creating = false;
        // OnCreate may have destroyed its own component.
        if (c->m_destroyed) return;
    }
    const bool live = c->m_enabled && node->m_activeInHierarchy && !m_tearingDown;
    if (live == c->m_live) return;
    // Set before the hooks, so a refresh reached from inside OnEnable or OnDisable compares
    // against the new state and does not run the same hook again.
    c->m_live = live;
    SyncLists(c);
    if (live) {
        // Start runs once in a component's life, so enabling it again later queues nothing.
        // m_startQueued prevents a second entry when it is switched off and on before RunStarts.
        if (!c->m_started && !c->m_startQueued) {
            c->m_startQueued = true;
            m_startQueue.push_back(c);
        }
        c->OnEnable();
    } else {
        m_routines.StopAll(c);
        c->OnDisable();
    }
}

namespace {
// `slot` is the component's index in the list, or -1 when it is not there. Leaving writes a null
// instead of erasing, as a Dispatch may be walking the list and the other slots must stay true.
void SyncOne(std::vector<Component*>& list, int& slot, bool want, bool& dirty, Component* c) {
    if (want && slot < 0) {
        slot = static_cast<int>(list.size());
        list.push_back(c);
    } else if (!want && slot >= 0) {
        list[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        dirty = true;
    }
}
}  // namespace

void Scene::SyncLists(Component* c) {
    SyncOne(m_updateList, c->m_updateSlot, c->m_live && c->m_wantUpdate && c->m_updateOverridden, m_updateDirty, c);
    SyncOne(m_fixedList, c->m_fixedSlot, c->m_live && c->m_wantFixed && c->m_fixedOverridden, m_fixedDirty, c);
    SyncOne(m_lateList, c->m_lateSlot, c->m_live && c->m_wantLate && c->m_lateOverridden, m_lateDirty, c);
}

// Closes the holes, keeps the order and rewrites the slots: [A, null, B] becomes [A, B] and B's
// slot goes from 2 to 1. Must not run during a Dispatch of the same list.
void Scene::CompactList(std::vector<Component*>& list, int Component::*slot) {
    std::size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
}

template <class Hook>
void Scene::Dispatch(std::vector<Component*>& list, Hook hook, bool& dirty) {
    const std::size_t count = list.size();  // components enabled meanwhile start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Skips holes and components that have not had Start. One enabled during Update may
        // already be in the late list, but it waits for the next RunStarts.
        if (!c || !c->m_started) continue;
        hook(c);
    }
    (void)dirty;
}

void Scene::RunStarts() {
    // The size is read again each time, so components enabled by a Start get their own Start in
    // the same call.
    for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (!c) continue;
        // Cleared even when the entry is then skipped, so that a component disabled before its
        // Start can be queued again when it is enabled.
        c->m_startQueued = false;
        if (c->m_destroyed || !c->m_live || c->m_started) continue;
        c->m_started = true;
        c->Start();
    }
    m_startQueue.clear();
}

void Scene::RunFixedStep(float dt) {
    RunStarts();
    Dispatch(m_fixedList, [this](Component* c) {
        c->FixedUpdate();
        if (!c->m_fixedOverridden) SyncLists(c);
    }, m_fixedDirty);
    if (m_fixedDirty) { CompactList(m_fixedList, &Component::m_fixedSlot); m_fixedDirty = false; }
    // Systems step before the routines, so a routine waiting on NextFixedStep resumes with their
    // step done.
    ForEachSystem([dt](FrameSystem* s) { s->OnFixedStep(dt); });
    m_routines.RunFixedStep();
}

void Scene::RunUpdate() {
    RunStarts();
    Dispatch(m_updateList, [this](Component* c) {
        c->Update();
        // The flag may turn false during the call; the component then gives up its slot and is not
        // called for this phase again.
        if (!c->m_updateOverridden) SyncLists(c);
    }, m_updateDirty);
    if (m_updateDirty) { CompactList(m_updateList, &Component::m_updateSlot); m_updateDirty = false; }
    // Routines run after the Updates and before the systems, whose OnUpdate therefore sees what
    // both have changed.
    m_routines.RunFrameWaits();
    ForEachSystem([](FrameSystem* s) { s->OnUpdate(); });
}

void Scene::RunLateUpdate() {
    Dispatch(m_lateList, [this](Component* c) {
        c->LateUpdate();
        if (!c->m_lateOverridden) SyncLists(c);
    }, m_lateDirty);
    if (m_lateDirty) { CompactList(m_lateList, &Component::m_lateSlot); m_lateDirty = false; }
    ForEachSystem([](FrameSystem* s) { s->OnLateUpdate(); });
}

void Scene::RunRender() {
    ForEachSystem([](FrameSystem* s) { s->OnRender(); });
}

void Scene::RunEndOfFrame() {
    m_routines.RunEndOfFrame();
    ForEachSystem([](FrameSystem* s) { s->OnEndOfFrame(); });
    // Last, so end-of-frame routines and systems can still use nodes destroyed earlier in the
    // frame.
    ProcessDestroyQueue();
}

template <class Fn>
static void ForEachLive(const std::vector<std::unique_ptr<Node>>& roots, Fn&& fn) {
    // Collected up front because a callback may change the tree; each component's state is checked
    // again just before its call, as an earlier callback may have disabled it.
    std::vector<Component*> live;
    for (const auto& r : roots) {
        r->GetComponentsInChildren<Component>(live, false);
    }
    for (Component* c : live)
        if (c->IsActiveAndEnabled()) fn(c);
}

void Scene::BroadcastFocus(bool hasFocus) { ForEachLive(m_roots, [&](Component* c) { c->OnApplicationFocus(hasFocus); }); }
void Scene::BroadcastPause(bool paused) { ForEachLive(m_roots, [&](Component* c) { c->OnApplicationPause(paused); }); }
void Scene::BroadcastQuit() { ForEachLive(m_roots, [&](Component* c) { c->OnApplicationQuit(); }); }

// Adding a system twice has no effect. The scene keeps a bare pointer, so a system must be removed
// before it is destroyed.
void Scene::AddSystem(FrameSystem* system) {
    if (system && std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.push_back(system);
}

void Scene::RemoveSystem(FrameSystem* system) {
    auto it = std::find(m_systems.begin(), m_systems.end(), system);
    // The test for null matters during a walk, when the search could match a hole left by another
    // removal.
    if (!system || it == m_systems.end()) return;
    if (m_systemWalks > 0) {
        *it = nullptr;
        m_systemsDirty = true;
    } else {
        m_systems.erase(it);
    }
}

// ---------------------------------------------------------------- destruction

void Scene::TearDownComponent(Component* c) {
    // Runs the closing hooks once, in the order OnDisable, OnDestroy, EngineDestroy. It frees
    // nothing; that is left to the caller.
    if (c->m_destroyed) return;
    if (c->m_live) {
        c->m_live = false;
        SyncLists(c);
        m_routines.StopAll(c);
        c->OnDisable();
    }
    // Runs again for routines that OnDisable itself started.
    m_routines.StopAll(c);
    // Set before OnDestroy, so a refresh reached from that hook returns without creating or
    // enabling the component.
    c->m_destroyed = true;
    if (c->m_alive) *c->m_alive = false;
    // Nulled, not erased, because RunStarts may be walking this queue by index.
    if (c->m_startQueued)
        for (auto& q : m_startQueue)
            if (q == c) q = nullptr;
    if (c->m_inBuild)
        for (auto& q : m_buildQueue)
            if (q == c) q = nullptr;
    m_buildQueue.erase(std::remove(m_buildQueue.begin(), m_buildQueue.end(), nullptr), m_buildQueue.end());
    // A component whose node was never active had no OnCreate and so gets no OnDestroy.
    if (c->m_created) c->OnDestroy();
    c->EngineDestroy();
    SyncLists(c);
}

void Scene::TearDown(Node* node) {
    node->m_destroyRequested = true;
    // Marked before any hook runs: nodes that the hooks add below this one inherit the mark in
    // CreateNode, and RefreshComponent refuses to wake components on them.
    node->m_tornDown = true;
    if (node->m_alive) *node->m_alive = false;
    for (std::size_t i = 0; i < node->m_components.size(); ++i) TearDownComponent(node->m_components[i].get());
    ForEachIn(node->m_children, [this](Node* child) { TearDown(child); });
}

void Scene::DestroyNodeNow(Node* node) {
    TearDown(node);
    // Torn down while still attached, so hooks see the node in its place. `owned` keeps the
    // subtree alive to the end of the function, since the queue clean-up below still reads its
    // parent links.
    std::unique_ptr<Node> owned = DetachNode(node);
    // Queued entries inside this subtree must not be touched again.
    auto inside = [node](Node* n) { return n == node || n->IsChildOf(node); };
    m_destroyNodes.erase(std::remove_if(m_destroyNodes.begin(), m_destroyNodes.end(), inside), m_destroyNodes.end());
    m_destroyComponents.erase(std::remove_if(m_destroyComponents.begin(), m_destroyComponents.end(),
                                             [&](Component* c) { return inside(c->m_node); }),
                              m_destroyComponents.end());
}

void Scene::ProcessDestroyQueue() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!m_destroyNodes.empty() || !m_destroyComponents.empty()) {
        if (!m_destroyComponents.empty()) {
            Component* c = m_destroyComponents.front();
            // Taken out before the teardown, whose hooks may add to this same queue.
            m_destroyComponents.erase(m_destroyComponents.begin());
            TearDownComponent(c);
            auto& list = c->m_node->m_components;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) { list.erase(it); break; }
            // Queued components all go before the next node, including those queued by the hooks
            // just run.
            continue;
        }
        // Outermost first, so a child queued with its parent goes with it.
        Node* node = m_destroyNodes.front();
        // With child C queued before its parent R, the front is C, the climb finds R, and
        // destroying R removes both entries.
        for (Node* n = node->m_parent; n; n = n->m_parent)
            if (n->m_destroyRequested && std::find(m_destroyNodes.begin(), m_destroyNodes.end(), n) != m_destroyNodes.end())
                node = n;
        DestroyNodeNow(node);
    }
}

void Scene::UnloadNonPersistent() {
    // Systems are told first, while the nodes still exist.
    ForEachSystem([](FrameSystem* s) { s->OnSceneUnload(); });
    std::vector<Node*> doomed;
    // Listed first because each destruction changes m_roots. A root made by a hook meanwhile is
    // not in the list and stays.
    for (auto& root : m_roots)
        if (!root->m_persistent) doomed.push_back(root.get());
    for (Node* n : doomed) {
        n->m_destroyRequested = true;
        DestroyNodeNow(n);
    }
    // Drops the nulls that TearDownComponent left for components destroyed before their Start.
    m_startQueue.erase(std::remove(m_startQueue.begin(), m_startQueue.end(), nullptr), m_startQueue.end());
}

}  // namespace blob
