#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace blob {

ObjectPool& ObjectPool::Get() {
    if (!s_pool) {
        Scene& scene = Scene::Current();
        Node* node = scene.CreateNode("ObjectPool");
        s_pool = node->AddComponent<ObjectPool>();
    }
    return *s_pool;
}

void ObjectPool::OnDestroy() {
    if (s_pool == this) s_pool = nullptr;
}

Node* ObjectPool::MakeInstance(const Prefab& prefab) {
    Scene& scene = GetScene();
    Scene::BuildScope scope(scene);
    Node* root = prefab.build ? prefab.build(scene, NodePtr()) : nullptr;
    if (!root) {
        Log::Error("ObjectPool: template '{}' built nothing", prefab.name);
        return nullptr;
    }
    auto* marker = root->AddComponent<PooledInstance>();
    marker->prefab = &prefab;
    marker->pool = this;
    return root;
}

namespace {
// The instance's own spawnable components. Instances spawned below it (a blob's particles)
// are the pool's too and hear their own hooks, once, from their own spawn and despawn.
void GatherSpawnables(const Node& node, std::vector<Spawnable*>& out) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* s = dynamic_cast<Spawnable*>(c)) out.push_back(s);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.GetChild(i);
        if (!child.GetComponent<PooledInstance>()) GatherSpawnables(child, out);
    }
}
}  // namespace

void ObjectPool::Notify(PooledInstance& marker, bool spawn) {
    auto& list = marker.spawnables;
    list.clear();
    GatherSpawnables(marker.GetNode(), list);
    for (std::size_t i = 0; i < list.size() && marker.spawned == spawn; ++i) {
        if (spawn) list[i]->OnSpawn();
        else list[i]->OnDespawn();
    }
}

namespace {
// What an instance would otherwise allocate on its first spawn: the life tokens its weak
// references and physics callbacks take, room for its spawnable list.
void PrepareForPlay(Node& node) {
    node.LifeToken();
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) node.GetComponentAt(i)->LifeToken();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) PrepareForPlay(*node.GetChild(i));
}
}  // namespace

void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    PrewarmTo(prefab, static_cast<int>(ParkedCount(prefab)) + count);
}

// Each instance goes once through a whole spawn and despawn, far from everything: what it
// makes when it first wakes (its OnCreate's nodes and buffers, physics bodies, the life
// tokens of weak references) is then made now, not in play.
void ObjectPool::PrewarmTo(const Prefab& prefab, int count) {
    const int need = count - static_cast<int>(ParkedCount(prefab));
    if (need <= 0) return;
    if (GetScene().IsBuilding()) {
        Log::Error("ObjectPool: prewarm '{}' after the scene is built; instances made inside a build stay asleep",
                   prefab.name);
        return;
    }
    // The parked ones are awake already: set aside, so that the spawns below make new ones.
    auto& parked = m_parked[&prefab];
    std::vector<Weak<Node>> awake;
    awake.swap(parked);
    std::vector<Node*> made;
    made.reserve(static_cast<std::size_t>(need));
    const Vector3 away(0, -PREWARM_DEPTH, 0);
    for (int i = 0; i < need; ++i) {
        Node* n = Spawn(prefab, away, Quaternion(1, 0, 0, 0));
        if (!n) break;
        made.push_back(n);
    }
    parked.swap(awake);
    parked.reserve(parked.size() + made.size());
    for (Node* n : made) {
        PrepareForPlay(*n);
        Despawn(n);
    }
}

std::size_t ObjectPool::ParkedCount(const Prefab& prefab) const {
    auto it = m_parked.find(&prefab);
    if (it == m_parked.end()) return 0;
    std::size_t n = 0;
    for (const auto& w : it->second) n += w ? 1 : 0;
    return n;
}

Node* ObjectPool::Spawn(const Prefab& prefab, Node* parent) {
    return Spawn(prefab, parent ? parent->Position() : Vector3(0), Quaternion(1, 0, 0, 0), parent);
}

Node* ObjectPool::Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Node* parent) {
    Node* node = nullptr;
    auto& parked = m_parked[&prefab];
    while (!parked.empty() && !node) {
        node = parked.back().Get();
        parked.pop_back();
    }
    {
        // A new instance wakes up only once it stands where it was asked for.
        Scene::BuildScope scope(GetScene());
        if (!node) {
            // Made in play (the pool ran dry, or before it was filled): it gets what a
            // prewarmed one has, now while making it allocates anyway, not on first use.
            node = MakeInstance(prefab);
            if (!node) return nullptr;
            PrepareForPlay(*node);
        }
        node->SetParent(parent, false);
        node->SetPositionAndRotation(position, rotation);
        node->SetActive(true);
    }
    auto* marker = node->GetComponent<PooledInstance>();
    marker->spawned = true;
    Notify(*marker, true);
    return node;
}

void ObjectPool::Despawn(Node* node) {
    if (!node || node->IsDestroyed()) return;
    auto* marker = node->GetComponent<PooledInstance>();
    if (!marker || marker->pool != this) {
        GetScene().Destroy(node);
        return;
    }
    if (!marker->spawned) return;  // already parked
    marker->spawned = false;
    Notify(*marker, false);
    node->SetActive(false);
    node->SetParent(NodePtr(), false);
    m_parked[marker->prefab].emplace_back(node);
}

}  // namespace blob
