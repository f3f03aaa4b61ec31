#include "engine/core/ObjectPool.h"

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
    std::vector<Component*> all;
    root->GetComponentsInChildren<Component>(all, true);
    for (Component* c : all)
        if (auto* s = dynamic_cast<Spawnable*>(c)) marker->spawnables.push_back(s);
    return root;
}

void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    auto& parked = m_parked[&prefab];
    for (int i = 0; i < count; ++i) {
        Node* n = MakeInstance(prefab);
        if (!n) return;
        n->SetActive(false);
        parked.emplace_back(n);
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
        if (!node) node = MakeInstance(prefab);
        if (!node) return nullptr;
        node->SetParent(parent, false);
        node->SetPositionAndRotation(position, rotation);
        node->SetActive(true);
    }
    auto* marker = node->GetComponent<PooledInstance>();
    marker->spawned = true;
    for (Spawnable* s : marker->spawnables) s->OnSpawn();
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
    for (Spawnable* s : marker->spawnables) s->OnDespawn();
    node->SetActive(false);
    node->SetParent(NodePtr(), false);
    m_parked[marker->prefab].emplace_back(node);
}

}  // namespace blob
