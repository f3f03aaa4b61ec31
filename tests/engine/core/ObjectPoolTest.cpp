#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ObjectPool.h"
#include "support/TestApp.h"

namespace blob {
namespace {

struct Drop : Component, Spawnable {
    int spawns = 0, despawns = 0;
    int size = 0;  // a field the pool must not reset
    bool activeAtSpawn = false;
    void OnSpawn() override {
        ++spawns;
        activeAtSpawn = IsActiveAndEnabled();
    }
    void OnDespawn() override { ++despawns; }
};

const Prefab kDrop{"Drop", [](Scene& s, Node* parent) {
                       Node* n = s.CreateNode("Drop", parent);
                       s.CreateNode("Child", n)->AddComponent<Drop>();
                       return n;
                   }};

TEST(ObjectPool, SpawnPlacesActivatesAndCallsHooksOnEveryInstanceComponent) {
    test::TestApp t;
    Node* parent = t.scene().CreateNode("parent");
    parent->SetPosition({10, 0, 0});
    Node* n = ObjectPool::Get().Spawn(kDrop, {1, 2, 0}, Quaternion(1, 0, 0, 0), parent);
    auto* d = n->GetComponentInChildren<Drop>();
    EXPECT_EQ(n->Parent(), parent);
    EXPECT_EQ(n->Position(), Vector3(1, 2, 0));
    EXPECT_EQ(d->spawns, 1);
    EXPECT_TRUE(d->activeAtSpawn);
}

TEST(ObjectPool, ReturnedInstanceIsReusedWithItsFieldsKept) {
    test::TestApp t;
    Node* n = ObjectPool::Get().Spawn(kDrop);
    auto* d = n->GetComponentInChildren<Drop>();
    d->size = 5;
    ObjectPool::Get().Despawn(n);
    EXPECT_EQ(d->despawns, 1);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(ObjectPool::Get().ParkedCount(kDrop), 1u);
    Node* again = ObjectPool::Get().Spawn(kDrop);
    EXPECT_EQ(again, n);
    EXPECT_EQ(again->GetComponentInChildren<Drop>()->size, 5);
    EXPECT_EQ(d->spawns, 2);
}

struct PoolExtra : Component, Spawnable {
    int spawns = 0, despawns = 0;
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
};

// The hooks go to the components an instance has at the time, not those it was made with.
TEST(ObjectPool, HooksReachTheSpawnableComponentsAnInstanceHasNow) {
    test::TestApp t;
    Node* n = ObjectPool::Get().Spawn(kDrop);
    Node* child = n->GetChild(0);
    t.scene().Destroy(child->GetComponent<Drop>());  // loses one
    auto* extra = child->AddComponent<PoolExtra>();        // gains another
    t.Frame();
    ObjectPool::Get().Despawn(n);
    EXPECT_EQ(ObjectPool::Get().Spawn(kDrop), n);
    EXPECT_EQ(extra->despawns, 1);
    EXPECT_EQ(extra->spawns, 1);
}

// A blob's particles are instances of their own, spawned below it: they hear their own
// spawn and despawn, not their holder's.
TEST(ObjectPool, InstanceBelowAnotherHearsOnlyItsOwnHooks) {
    test::TestApp t;
    ObjectPool& pool = ObjectPool::Get();
    Node* holder = pool.Spawn(kDrop);
    Node* inner = pool.Spawn(kDrop, holder->GetChild(0));
    auto* innerDrop = inner->GetComponentInChildren<Drop>();
    pool.Despawn(holder);  // parked with the particle still below it
    pool.Despawn(inner);
    EXPECT_EQ(innerDrop->spawns, 1);
    EXPECT_EQ(innerDrop->despawns, 1);
    EXPECT_EQ(holder->GetComponentInChildren<Drop>(true)->despawns, 1);
}

TEST(ObjectPool, DespawningTwiceParksOnce) {
    test::TestApp t;
    ObjectPool& pool = ObjectPool::Get();
    Node* n = pool.Spawn(kDrop);
    auto* d = n->GetComponentInChildren<Drop>();
    pool.Despawn(n);
    pool.Despawn(n);
    EXPECT_EQ(d->despawns, 1);
    EXPECT_EQ(pool.ParkedCount(kDrop), 1u);
    EXPECT_EQ(pool.Spawn(kDrop), n);
    EXPECT_NE(pool.Spawn(kDrop), n);
}

TEST(ObjectPool, HandingBackAForeignObjectDestroysIt) {
    test::TestApp t;
    Node* stranger = t.scene().CreateNode("stranger");
    ObjectPool::Get().Despawn(stranger);
    t.Frame();
    EXPECT_EQ(t.scene().Find("stranger"), nullptr);
}

struct Waking : Component, Spawnable {
    int creates = 0, spawns = 0, despawns = 0;
    void OnCreate() override { ++creates; }
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
};

const Prefab kWaking{"Waking", [](Scene& s, Node* parent) {
                         Node* n = s.CreateNode("Waking", parent);
                         n->AddComponent<Waking>();
                         return n;
                     }};

// Prewarmed instances have woken once (what they make on creation is made) and are handed
// out before anything new is built; inside a scene build they could not wake, so nothing
// is made there.
TEST(ObjectPool, PrewarmedInstancesAreAwakeParkedAndHandedOutFirst) {
    test::TestApp t;
    ObjectPool& pool = ObjectPool::Get();
    {
        Scene::BuildScope building(t.scene());
        pool.Prewarm(kWaking, 2);
    }
    EXPECT_EQ(pool.ParkedCount(kWaking), 0u);

    pool.Prewarm(kWaking, 3);
    pool.PrewarmTo(kWaking, 2);  // already there
    ASSERT_EQ(pool.ParkedCount(kWaking), 3u);
    std::vector<Node*> parked;
    for (int i = 0; i < 3; ++i) {
        Node* n = pool.Spawn(kWaking);
        auto* w = n->GetComponent<Waking>();
        EXPECT_EQ(w->creates, 1);
        EXPECT_EQ(w->spawns, 2) << "one spawn at the prewarm, one now";
        EXPECT_EQ(w->despawns, 1);
        parked.push_back(n);
    }
    EXPECT_EQ(pool.ParkedCount(kWaking), 0u);
    for (Node* n : parked) pool.Despawn(n);
    pool.PrewarmTo(kWaking, 5);
    EXPECT_EQ(pool.ParkedCount(kWaking), 5u);
}

}  // namespace
}  // namespace blob
