#pragma once
// Lends out instances of templates and takes them back. Instances keep their field values
// between uses, so whoever spawns one sets it up. Spawnable components hear OnSpawn after
// the instance is placed and active, and OnDespawn before it is parked.
#include <unordered_map>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Singleton.h"

namespace blob {

class Spawnable {
public:
    virtual ~Spawnable() = default;
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
};

class ObjectPool;

// Marks an instance made by the pool.
class PooledInstance final : public Component {
public:
    const Prefab* prefab = nullptr;
    ObjectPool* pool = nullptr;
    bool spawned = false;
    // The instance's spawnable components, gathered afresh at each spawn and despawn (a
    // component may have been added or destroyed since); kept only to reuse its storage.
    std::vector<Spawnable*> spawnables;
};

class ObjectPool : public Component {
public:
    // The pool of the loaded scene, made on first use; it goes with the scene.
    static ObjectPool& Get();

    Node* Spawn(const Prefab& prefab, Node* parent = nullptr);
    Node* Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Node* parent = nullptr);
    template <class T> T* Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Node* parent = nullptr) {
        Node* n = Spawn(prefab, position, rotation, parent);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Parks an instance this pool made; destroys anything else.
    void Despawn(Node* node);
    void Despawn(Component* c) { if (c) Despawn(c->NodePtr()); }
    // Makes instances ahead of time so play does not pay for them, nor for what they make
    // when they first wake: each is spawned once and handed back at once. Only outside a
    // scene build (the first frame of a scene is a good time). The pool still grows past
    // them when play needs more.
    void Prewarm(const Prefab& prefab, int count);
    // Tops the parked instances of `prefab` up to `count`.
    void PrewarmTo(const Prefab& prefab, int count);
    std::size_t ParkedCount(const Prefab& prefab) const;

protected:
    void OnDestroy() override;

private:
    Node* MakeInstance(const Prefab& prefab);
    // OnSpawn or OnDespawn on each spawnable component the instance has now; stops if a
    // hook spawned or despawned the instance meanwhile.
    static void Notify(PooledInstance& marker, bool spawn);
    static constexpr float PREWARM_DEPTH = 1.0e4f;  // where prewarmed instances wake, out of reach
    std::unordered_map<const Prefab*, std::vector<Weak<Node>>> m_parked;
    static inline ObjectPool* s_pool = nullptr;
};

}  // namespace blob
