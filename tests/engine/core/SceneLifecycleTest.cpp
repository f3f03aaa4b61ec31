/*
 * Pins down the order in which a scene calls component hooks, and which calls are held back for
 * inactive nodes or put off to the end of the frame. Probes write their hooks to one global log; a
 * test clears it, steps the app a frame or more and compares the exact sequence. Other tests cover
 * leaving the update dispatch, nodes that outlive scene loads, and focus and back key events. The
 * parameterised test at the end has OnCreate change its own node and checks that OnEnable still
 * comes after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestApp.h"

namespace blob {
namespace {

// Shared by all tests here, so it has to be emptied before each one: SceneLifecycle does it in
// SetUp, the parameterised test in its body.
std::vector<std::string> g_log;

class Probe : public Component {
public:
    std::string id;
    // Late updates are logged on request, so that the other tests' expected sequences need not
    // list them.
    bool late = false;
    void OnCreate() override { g_log.push_back(id + ".create"); }
    void OnEnable() override { g_log.push_back(id + ".enable"); }
    void Start() override { g_log.push_back(id + ".start"); }
    void Update() override { g_log.push_back(id + ".update"); }
    void LateUpdate() override {
        if (late) g_log.push_back(id + ".late");
    }
    void OnDisable() override { g_log.push_back(id + ".disable"); }
    void OnDestroy() override { g_log.push_back(id + ".destroy"); }
};

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    test::TestApp t;
    // On an active node AddComponent has already run OnCreate and OnEnable when id is set, so
    // those two entries lack the name and tests clear the log afterwards. During a scene build or
    // on an inactive node the hooks come later and carry it.
    Probe* Add(Node* n, std::string id) {
        auto* p = n->AddComponent<Probe>();
        p->id = std::move(id);
        return p;
    }
};

TEST_F(SceneLifecycle, BuiltSceneWakesAfterWholeTreeThenStartsBeforeFirstUpdate) {
    t.app().RegisterScene("s", [&](Scene& s) {
        Node* a = s.CreateNode("a");
        Add(a, "A");
        Node* b = s.CreateNode("b", a);
        Add(b, "B");
        g_log.push_back("built");
    });
    t.app().LoadSceneNow("s");
    // Nothing wakes until the builder has returned. Then the parent's component gets both create
    // and enable before the child's gets either.
    EXPECT_EQ(g_log, (std::vector<std::string>{"built", "A.create", "A.enable", "B.create", "B.enable"}));
    g_log.clear();
    // Both Start calls come before the first Update, rather than each component starting and
    // updating in turn.
    t.Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.start", "B.start", "A.update", "B.update"}));
}

TEST_F(SceneLifecycle, LateUpdateFollowsEveryUpdateAndEndOfFrameFollowsAll) {
    Node* n = t.scene().CreateNode("n");
    Probe* a = Add(n, "A");
    Probe* b = Add(n, "B");
    a->late = b->late = true;
    struct EndProbe : Component {
        void Start() override {
            // Start runs this up to its wait in the first frame, so it resumes at the end of that
            // same frame, after the late updates.
            StartRoutine([]() -> Routine {
                co_await EndOfFrame();
                g_log.push_back("end");
            }());
        }
    };
    n->AddComponent<EndProbe>();
    g_log.clear();
    t.Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.start", "B.start", "A.update", "B.update", "A.late", "B.late", "end"}));
}

TEST_F(SceneLifecycle, DestructionWaitsForEndOfFrame) {
    Node* parent = t.scene().CreateNode("p");
    Node* child = t.scene().CreateNode("c", parent);
    Add(child, "C");
    // Gets C's Start out of the way, so the log below holds just the frame of the destruction.
    t.Frame();
    // Does not keep the node alive, and tests false once the node is gone.
    Weak<Node> weakChild(child);
    g_log.clear();
    struct Killer : Component {
        Node* target;
        void Update() override {
            GetScene().Destroy(target);
            g_log.push_back("destroy-called");
        }
    };
    // Made after C, so its Update runs after C's, which fixes the order of the first two log
    // entries.
    auto* k = t.scene().CreateNode("k")->AddComponent<Killer>();
    // Must be set before a frame runs, because Update uses target without a check.
    k->target = parent;
    t.Frame();
    // Still updated in the frame it was destroyed, torn down at the end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.update", "destroy-called", "C.disable", "C.destroy"}));
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(t.scene().Find("p"), nullptr);
}

TEST_F(SceneLifecycle, InactiveNodeDefersCreationUntilActivated) {
    Node* n = t.scene().CreateNode("n");
    n->SetActive(false);
    Probe* p = Add(n, "P");
    EXPECT_TRUE(g_log.empty());
    n->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"P.create", "P.enable"}));
    // Logs P.disable. Toggling the node afterwards must not enable a component that is switched
    // off itself, so that entry stays the last.
    p->SetEnabled(false);
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(g_log.back(), "P.disable");
}

TEST_F(SceneLifecycle, ComponentWithoutUpdateLeavesDispatchAndCanSwitchItselfOff) {
    struct Counter : Component {
        int updates = 0, fixed = 0;
        void Update() override {
            // Switched off from inside its own third call: six frames run but the count stays at
            // 3, while FixedUpdate goes on.
            if (++updates == 3) SetUpdateEnabled(false);
        }
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = t.scene().CreateNode("n")->AddComponent<Counter>();
    t.Frames(6);
    EXPECT_EQ(c->updates, 3);
    // Six frames of 1/60 s make up the 0.1 s, and 0.1 / 0.02 gives 5.
    EXPECT_EQ(c->fixed, 5);  // 0.1 s of 0.02 s steps
    c->SetFixedUpdateEnabled(false);
    t.Frames(6);
    EXPECT_EQ(c->fixed, 5);
}

TEST_F(SceneLifecycle, PersistentNodesSurviveSceneLoads) {
    t.app().RegisterScene("one", [](Scene& s) {
        Node* keep = s.CreateNode("keep");
        s.DontDestroyOnLoad(keep);
        s.CreateNode("gone");
    });
    t.app().RegisterScene("two", [](Scene& s) { s.CreateNode("fresh"); });
    t.app().LoadSceneNow("one");
    // Unlike LoadSceneNow, which has loaded the scene when it returns, this one just queues the
    // load.
    t.app().LoadScene("two");
    EXPECT_NE(t.scene().Find("gone"), nullptr);  // loads happen at the end of the frame
    t.Frame();
    EXPECT_NE(t.scene().Find("keep"), nullptr);
    EXPECT_EQ(t.scene().Find("gone"), nullptr);
    EXPECT_NE(t.scene().Find("fresh"), nullptr);
    EXPECT_EQ(t.app().ActiveSceneName(), "two");
}

TEST_F(SceneLifecycle, FocusAndBackKeyArriveAsEvents) {
    struct FocusProbe : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* f = t.scene().CreateNode("n")->AddComponent<FocusProbe>();
    int backs = 0;
    t.app().OnBackKey.Add([&] { ++backs; });
    t.app().InjectEvent({PlatformEvent::Type::FocusLost});
    t.app().InjectEvent({PlatformEvent::Type::FocusGained});
    PlatformEvent back{PlatformEvent::Type::KeyDown};
    back.key = Key::Back;
    t.app().InjectEvent(back);
    t.Frame();
    EXPECT_EQ(f->seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(backs, 1);
    // With a handler attached, the back key does not ask the app to quit.
    EXPECT_FALSE(t.app().QuitRequested());
}

// A component whose creation moves or re-activates its own node hears OnCreate first and
// OnEnable once, after it.
struct CreateCase {
    const char* name;
    std::function<void(Component&)> onCreate;
    // The expected log. Its length also gives the final state: two entries mean created and
    // enabled, one means created but left disabled.
    std::vector<std::string> heard;
};

struct ChangesItsNodeOnCreate : Component {
    std::function<void(Component&)> action;
    // The action comes in through the constructor because OnCreate runs inside AddComponent,
    // before a caller could set a field.
    explicit ChangesItsNodeOnCreate(std::function<void(Component&)> a) : action(std::move(a)) {}
    void OnCreate() override {
        // Runs before "create" is logged, so an OnEnable triggered from within the action would
        // show up ahead of it and fail the comparison.
        action(*this);
        g_log.push_back("create");
    }
    void OnEnable() override { g_log.push_back("enable"); }
};

class CreateThatChangesItsNode : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateThatChangesItsNode, OnEnableFollowsOnCreate) {
    g_log.clear();
    test::TestApp t;
    Node* holder = t.scene().CreateNode("holder");
    // Looked up by name in the MovesUnderAnotherNode case.
    t.scene().CreateNode("other");
    auto* c = t.scene().CreateNode("n", holder)->AddComponent<ChangesItsNodeOnCreate>(GetParam().onCreate);
    // Checked before any frame runs: both hooks are due by the time AddComponent returns.
    EXPECT_EQ(g_log, GetParam().heard);
    t.Frame();
    EXPECT_EQ(c->IsActiveAndEnabled(), GetParam().heard.size() == 2);
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, CreateThatChangesItsNode,
    ::testing::Values(
        CreateCase{"DetachesToTheRoot", [](Component& c) { c.GetNode().SetParent(nullptr); }, {"create", "enable"}},
        CreateCase{"MovesUnderAnotherNode",
                   [](Component& c) { c.GetNode().SetParent(c.GetScene().Find("other")); }, {"create", "enable"}},
        CreateCase{"BecomesPersistent", [](Component& c) { c.GetScene().DontDestroyOnLoad(c.NodePtr()); },
                   {"create", "enable"}},
        CreateCase{"TogglesItsNode",
                   [](Component& c) {
                       // Off and on again while OnCreate is still running must give one OnEnable,
                       // not one per change.
                       c.GetNode().SetActive(false);
                       c.GetNode().SetActive(true);
                   },
                   {"create", "enable"}},
        CreateCase{"DisablesItself", [](Component& c) { c.SetEnabled(false); }, {"create"}}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blob
