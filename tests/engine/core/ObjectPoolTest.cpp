#include <gtest/gtest.h>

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

TEST(ObjectPool, HandingBackAForeignObjectDestroysIt) {
    test::TestApp t;
    Node* stranger = t.scene().CreateNode("stranger");
    ObjectPool::Get().Despawn(stranger);
    t.Frame();
    EXPECT_EQ(t.scene().Find("stranger"), nullptr);
}

}  // namespace
}  // namespace blob
