/*
 * Compares how three singleton bases register, find and keep their instance. A SceneSingleton
 * registers the first component and leaves later ones alone, an EmbeddedSingleton moves its node
 * to the root so that it outlives scene loads, and a SelfCreatingSingleton makes its node on first
 * use. The instance is held statically per type, so tests read it through Instance() after
 * changing the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "support/TestApp.h"

namespace blob {
namespace {

struct Manager : SceneSingleton<Manager> {
    int created = 0;
    void OnCreate() override { ++created; }
};
struct Generator : EmbeddedSingleton<Generator> {};
struct Service : SelfCreatingSingleton<Service> {};

TEST(Singleton, FirstRegistersLaterDuplicateIsNeitherRegisteredNorDestroyed) {
    test::TestApp t;
    auto* first = t.scene().CreateNode("a")->AddComponent<Manager>();
    auto* second = t.scene().CreateNode("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->created, 1);  // the subclass's own OnCreate still runs
    t.Frame();
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_NE(t.scene().Find("b"), nullptr);
}

TEST(Singleton, LookupSearchesTheSceneAfterResetAndForgetsDestroyedInstances) {
    test::TestApp t;
    auto* m = t.scene().CreateNode("a")->AddComponent<Manager>();
    // Drops the registered pointer while the component lives on, which forces the next lookup to
    // search the scene.
    Manager::ResetInstance();
    EXPECT_EQ(Manager::Instance(), m);  // found by search, then cached
    t.scene().Destroy(m->NodePtr());
    t.Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Singleton, EmbeddedOwnerMovesToRootSurvivesSceneLoadsAndLaterOwnersGo) {
    test::TestApp t;
    t.app().RegisterScene("level", [](Scene& s) {
        Node* holder = s.CreateNode("holder");
        s.CreateNode("gen", holder)->AddComponent<Generator>();
    });
    t.app().LoadSceneNow("level");
    Generator* g = Generator::Instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetNode().Parent(), nullptr);
    // The first owner survived this load, so the new one is a duplicate. Unlike a SceneSingleton's
    // duplicate it is removed, leaving one in total.
    t.app().LoadSceneNow("level");  // builds a second owner
    t.Frame();
    EXPECT_EQ(Generator::Instance(), g);
    std::vector<Generator*> all;
    t.scene().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
}

// Moving to the root from inside its creation must neither wake it early nor make the walk
// that woke it skip the sibling after it.
TEST(Singleton, EmbeddedOwnerOnAChildOfAWakingParentLeavesItsSiblingsAwake) {
    struct Keeper : EmbeddedSingleton<Keeper> {
        std::vector<std::string>* log = nullptr;
        void OnCreate() override { log->push_back("keeper.create"); }
        void OnEnable() override { log->push_back("keeper.enable"); }
    };
    struct Neighbour : Component {};
    std::vector<std::string> log;
    test::TestApp t;
    Node* parent = t.scene().CreateNode("managers");
    // Inactive while the children are added, so their creation waits. That lets log be set after
    // AddComponent returns but before OnCreate uses it.
    parent->SetActive(false);
    t.scene().CreateNode("keeper", parent)->AddComponent<Keeper>()->log = &log;
    // Placed after the keeper, so when the keeper leaves the parent during the wake-up walk, this
    // node's position among the children shifts.
    Node* sibling = t.scene().CreateNode("sibling", parent);
    auto* neighbour = sibling->AddComponent<Neighbour>();
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"keeper.create", "keeper.enable"}));
    EXPECT_EQ(Keeper::Instance()->GetNode().Parent(), nullptr);
    EXPECT_TRUE(neighbour->IsActiveAndEnabled());
}

TEST(Singleton, SelfCreatingMakesAPersistentNodeNamedAfterItsType) {
    test::TestApp t;
    t.app().RegisterScene("empty", [](Scene&) {});
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetNode().Name(), "Service");
    t.app().LoadSceneNow("empty");
    // The same instance as before the load, so its node was kept and not made anew.
    EXPECT_EQ(Service::Instance(), s);
}

}  // namespace
}  // namespace blob
