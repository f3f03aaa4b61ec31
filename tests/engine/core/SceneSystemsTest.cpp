// Frame systems added and removed from inside a phase (the first tween or the physics world
// made in a trigger handler runs AddSystem while the scene walks its systems).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

namespace blob {
namespace {

enum class SystemPhase { FixedStep, Update, LateUpdate, Render, EndOfFrame };

struct PhaseRecorder : FrameSystem {
    std::string name;
    SystemPhase phase = SystemPhase::Update;
    std::vector<std::string>* log = nullptr;
    std::function<void()> once;  // run on the first call in `phase`

    PhaseRecorder(std::string n, SystemPhase p, std::vector<std::string>* l) : name(std::move(n)), phase(p), log(l) {}
    void Hit(SystemPhase p) {
        if (p != phase) return;
        log->push_back(name);
        if (auto action = std::exchange(once, nullptr)) action();
    }
    void OnFixedStep(float) override { Hit(SystemPhase::FixedStep); }
    void OnUpdate() override { Hit(SystemPhase::Update); }
    void OnLateUpdate() override { Hit(SystemPhase::LateUpdate); }
    void OnRender() override { Hit(SystemPhase::Render); }
    void OnEndOfFrame() override { Hit(SystemPhase::EndOfFrame); }
};

void RunSystemPhase(Scene& s, SystemPhase p) {
    switch (p) {
        case SystemPhase::FixedStep: s.RunFixedStep(1.0f / 60); break;
        case SystemPhase::Update: s.RunUpdate(); break;
        case SystemPhase::LateUpdate: s.RunLateUpdate(); break;
        case SystemPhase::Render: s.RunRender(); break;
        case SystemPhase::EndOfFrame: s.RunEndOfFrame(); break;
    }
}

class SystemsChangedDuringAPhase : public ::testing::TestWithParam<SystemPhase> {};

// The first system, in its callback, removes itself and the next one and adds a new one:
// the removed are not called again, the one after them still is, the new one joins from
// the next time the phase runs.
TEST_P(SystemsChangedDuringAPhase, RemovedStopAtOnceAddedJoinNextTime) {
    test::TestApp t;
    Scene& s = t.scene();
    std::vector<std::string> log;
    PhaseRecorder a("a", GetParam(), &log), b("b", GetParam(), &log), c("c", GetParam(), &log),
        d("d", GetParam(), &log);
    s.AddSystem(&a);
    s.AddSystem(&b);
    s.AddSystem(&c);
    a.once = [&] {
        s.AddSystem(&d);
        s.RemoveSystem(&b);
        s.RemoveSystem(&a);
    };
    RunSystemPhase(s, GetParam());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    RunSystemPhase(s, GetParam());
    EXPECT_EQ(log, (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(s.GetSystem<PhaseRecorder>(), &c);
    s.RemoveSystem(&c);
    s.RemoveSystem(&d);
}

std::string PhaseName(const ::testing::TestParamInfo<SystemPhase>& info) {
    static const char* const names[] = {"FixedStep", "Update", "LateUpdate", "Render", "EndOfFrame"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Phases, SystemsChangedDuringAPhase,
                         ::testing::Values(SystemPhase::FixedStep, SystemPhase::Update, SystemPhase::LateUpdate,
                                           SystemPhase::Render, SystemPhase::EndOfFrame),
                         PhaseName);

// The way it happens in play: the game's first tween is made inside a fixed step.
TEST(SceneSystems, FirstTweenMadeInsideAFixedStepPlays) {
    test::TestApp t;
    Node* blob = t.scene().CreateNode("blob");
    struct MakesFirstTween : FrameSystem {
        Node* node = nullptr;
        void OnFixedStep(float) override {
            if (!TweenManager::Instance()) Tweens::Scale(node, 2.0f, 0.1f);
        }
    } maker;
    maker.node = blob;
    FrameSystem later;
    t.scene().AddSystem(&maker);
    t.scene().AddSystem(&later);
    t.Frames(12);
    EXPECT_FLOAT_EQ(blob->LocalScale().x, 2.0f);
    t.scene().RemoveSystem(&maker);
    t.scene().RemoveSystem(&later);
}

}  // namespace
}  // namespace blob
