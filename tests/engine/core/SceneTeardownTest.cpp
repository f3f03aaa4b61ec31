// Destroying a subtree or the whole scene while hooks change the tree under the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

namespace blob {
namespace {

std::vector<std::string> g_teardownLog;

struct TeardownProbe : Component {
    std::string id;
    std::function<void(TeardownProbe&)> onDisable, onDestroy;  // each runs once

    explicit TeardownProbe(std::string name) : id(std::move(name)) {}
    void OnCreate() override { g_teardownLog.push_back(id + ".create"); }
    void Update() override { g_teardownLog.push_back(id + ".update"); }
    void OnDisable() override {
        g_teardownLog.push_back(id + ".disable");
        if (auto f = std::exchange(onDisable, nullptr)) f(*this);
    }
    void OnDestroy() override {
        g_teardownLog.push_back(id + ".destroy");
        if (auto f = std::exchange(onDestroy, nullptr)) f(*this);
    }
};

TeardownProbe* AddProbe(Node* n, std::string id) { return n->AddComponent<TeardownProbe>(std::move(id)); }

long CountIn(const std::vector<std::string>& log, const std::string& entry) {
    return std::count(log.begin(), log.end(), entry);
}
long CountOf(const std::string& entry) { return CountIn(g_teardownLog, entry); }

struct TeardownCase {
    const char* name;
    std::function<void(TeardownProbe& first)> install;  // on the first child, 'a'
    std::vector<std::string> tornDown;                   // disable and destroy, once each
    std::vector<std::string> survivors;                  // still updating as roots
    std::vector<std::string> neverWoke;                  // made during the teardown
};

class DestroyWhileHooksChangeTheTree : public ::testing::TestWithParam<TeardownCase> {
protected:
    void SetUp() override { g_teardownLog.clear(); }
};

// parent -> a, b, c; 'a' changes the tree from a hook while parent is being destroyed.
TEST_P(DestroyWhileHooksChangeTheTree, EveryChildIsTornDownOnceAndNothingLingers) {
    const TeardownCase& c = GetParam();
    test::TestApp t;
    const std::size_t roots = t.scene().RootCount();
    Node* parent = t.scene().CreateNode("parent");
    TeardownProbe* a = AddProbe(t.scene().CreateNode("a", parent), "a");
    AddProbe(t.scene().CreateNode("b", parent), "b");
    AddProbe(t.scene().CreateNode("c", parent), "c");
    c.install(*a);
    t.Frame();
    t.scene().Destroy(parent);
    t.Frame();
    const std::vector<std::string> atDestruction = std::exchange(g_teardownLog, {});
    t.Frame();  // a freed component left in the update list would be called here

    for (const std::string& id : c.tornDown) {
        EXPECT_EQ(CountIn(atDestruction, id + ".disable"), 1) << id;
        EXPECT_EQ(CountIn(atDestruction, id + ".destroy"), 1) << id;
        EXPECT_EQ(CountOf(id + ".update"), 0) << id;
    }
    for (const std::string& id : c.neverWoke) EXPECT_EQ(CountIn(atDestruction, id + ".create"), 0) << id;
    for (const std::string& id : c.survivors) {
        EXPECT_EQ(CountIn(atDestruction, id + ".disable"), 0) << id;
        EXPECT_EQ(CountOf(id + ".update"), 1) << id;
        EXPECT_NE(t.scene().Find(id), nullptr) << id;
    }
    EXPECT_EQ(t.scene().Find("parent"), nullptr);
    EXPECT_EQ(t.scene().RootCount(), roots + c.survivors.size());
}

Node* ParentOf(TeardownProbe& p) { return p.GetNode().Parent(); }

INSTANTIATE_TEST_SUITE_P(
    Hooks, DestroyWhileHooksChangeTheTree,
    ::testing::Values(
        TeardownCase{"DetachesItselfOnDisable",
                     [](TeardownProbe& a) { a.onDisable = [](TeardownProbe& p) { p.GetNode().SetParent(nullptr); }; },
                     {"a", "b", "c"}, {}, {}},
        TeardownCase{"DetachesItselfOnDestroy",
                     [](TeardownProbe& a) { a.onDestroy = [](TeardownProbe& p) { p.GetNode().SetParent(nullptr); }; },
                     {"a", "b", "c"}, {}, {}},
        // Rescuing a sibling before its turn is allowed: it lives on as a root.
        TeardownCase{"MovesItsNextSiblingOut",
                     [](TeardownProbe& a) {
                         a.onDisable = [](TeardownProbe& p) { ParentOf(p)->GetChild(1)->SetParent(nullptr); };
                     },
                     {"a", "c"}, {"b"}, {}},
        TeardownCase{"MovesALiveNodeIntoTheDyingTree",
                     [](TeardownProbe& a) {
                         Node* outsider = a.GetScene().CreateNode("outsider");
                         AddProbe(outsider, "outsider");
                         a.onDestroy = [outsider](TeardownProbe& p) { outsider->SetParent(&p.GetNode()); };
                     },
                     {"a", "b", "c"}, {"outsider"}, {}},
        TeardownCase{"MakesANodeUnderItsParent",
                     [](TeardownProbe& a) {
                         a.onDestroy = [](TeardownProbe& p) {
                             AddProbe(p.GetScene().CreateNode("late", ParentOf(p)), "late");
                         };
                     },
                     {"a", "b", "c"}, {}, {"late"}},
        TeardownCase{"AddsAComponentToItself",
                     [](TeardownProbe& a) { a.onDestroy = [](TeardownProbe& p) { AddProbe(&p.GetNode(), "extra"); }; },
                     {"a", "b", "c"}, {}, {"extra"}}),
    [](const ::testing::TestParamInfo<TeardownCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the end of the scene

struct LastSaver : SelfCreatingSingleton<LastSaver> {
    static inline int saves = 0;
    void OnCreate() override { g_teardownLog.push_back("saver.create"); }
    void OnDestroy() override { g_teardownLog.push_back("saver.destroy"); }
};

// Managers reached from the hooks of the last nodes (a save on quit, a fade out) are made
// again while the scene goes; they are torn down with it, leaving no stale instance.
TEST(SceneEnd, ManagersMadeByTheLastHooksGoWithTheScene) {
    g_teardownLog.clear();
    LastSaver::saves = 0;
    {
        test::TestApp t;
        LastSaver::Instance();
        TweenManager::Get();
        auto* saves = AddProbe(t.scene().CreateNode("saves"), "saves");
        saves->onDestroy = [](TeardownProbe&) { ++LastSaver::Instance()->saves; };
        auto* fades = AddProbe(t.scene().CreateNode("fades"), "fades");
        fades->onDisable = [](TeardownProbe& p) { Tweens::Scale(&p.GetNode(), 0.0f, 0.2f); };
        for (const char* name : {"x", "y", "z"}) t.scene().CreateNode(name);
        t.Frame();
    }
    EXPECT_EQ(LastSaver::saves, 1);
    EXPECT_EQ(CountOf("saver.create"), 2);   // the first and the one made by the last save
    EXPECT_EQ(CountOf("saver.destroy"), 2);
    EXPECT_FALSE(LastSaver::HasInstance());
    EXPECT_EQ(TweenManager::Instance(), nullptr);
}

}  // namespace
}  // namespace blob
