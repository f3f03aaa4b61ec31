#include "game/level/StageTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefab.h"
#include "game/level/DoorLock.h"
#include "game/level/Finish.h"
#include "game/level/LevelBehaviour.h"
#include "game/level/LevelFixture.h"
#include "game/level/ZoningManager.h"

namespace {

using namespace blob;

class StageTemplatesTest : public LevelFixture {};

std::int32_t LargestLock(const StageDef& d) { return *std::max_element(d.locks.begin(), d.locks.end()); }

// The shipped stages: enough of each variant, three or more themes, lock sizes that rise
// from stage to stage, and a field wide enough for the largest blob a stage can make.
TEST_F(StageTemplatesTest, ShippedStagesCoverBothProvidersAndFitTheBlobs) {
    const StageTemplates& s = Stages();
    ASSERT_GE(s.Classic().size(), 12u);
    ASSERT_GE(s.NewLevels().size(), 6u);
    EXPECT_GE(s.Zonings().size(), 3u);
    for (std::size_t i = 1; i < s.ClassicDefs().size(); ++i)
        EXPECT_GE(LargestLock(s.ClassicDefs()[i]), LargestLock(s.ClassicDefs()[i - 1])) << "stage " << i + 1;
    // A step-11 blob (radius 10 * 1.0954^10 / 2 pi) with its 0.25 particles passes the field.
    const float radius11 = 10.0f * std::pow(std::sqrt(1.2f), 10.0f) / (2.0f * PI) + 0.25f;
    EXPECT_GT(2 * s.Field().halfWidth, 2 * radius11 + 1.0f);
    // Between an obstacle and a wall either nothing passes (a bump on the wall) or a whole
    // step-1 blob does: a narrower gap traps particles that the obstacle then pushes
    // through the wall.
    const float radius1 = 10.0f / (2.0f * PI) + 0.25f;
    auto gapOk = [&](float outerEdge) {
        const float gap = s.Field().halfWidth - outerEdge;
        return gap <= 0 || gap >= 2 * radius1;
    };
    for (const auto* defs : {&s.ClassicDefs(), &s.NewLevelDefs()})
        for (const StageDef& d : *defs) {
            for (const StagePeg& p : d.pegs) {
                EXPECT_TRUE(gapOk(std::abs(p.x) + p.r)) << d.name << " peg at " << p.x;
                // A bump on a wall meets it at an open angle: an acute corner between a
                // peg and the wall squeezes particles into the wall.
                if (std::abs(p.x) + p.r > s.Field().halfWidth) {
                    EXPECT_GE(std::abs(p.x), s.Field().halfWidth) << d.name;
                }
            }
            for (const StagePaddle& p : d.paddles)
                EXPECT_TRUE(gapOk(std::abs(p.x) + 0.5f * p.length)) << d.name << " paddle at " << p.x;
        }
}

// Every template builds a stage with its joining points a stage apart, a gate with two
// leaves and its locks in authored order, the parts hidden during a hand-over (never the
// gate itself: its win routine must keep running) and the theme cycler.
TEST_F(StageTemplatesTest, EveryTemplateBuildsAPlayableStage) {
    Switches(Classic());
    const StageTemplates& s = Stages();
    std::vector<const StageDef*> defs;
    for (const StageDef& d : s.ClassicDefs()) defs.push_back(&d);
    for (const StageDef& d : s.NewLevelDefs()) defs.push_back(&d);
    std::vector<const Prefab*> prefabs = s.Classic();
    prefabs.insert(prefabs.end(), s.NewLevels().begin(), s.NewLevels().end());
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        Node* stage = Instantiate(*prefabs[i]);
        SCOPED_TRACE(stage->Name());
        EXPECT_NEAR(stage->Find("Beginning")->Position().y - stage->Find("Ending")->Position().y, s.Field().height, 1e-4f);
        Finish* gate = stage->GetComponentInChildren<Finish>();
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(gate->PartL, nullptr);
        ASSERT_NE(gate->PartR, nullptr);
        std::vector<DoorLock*> locks;
        gate->GetNode().GetComponentsInChildren(locks);
        ASSERT_EQ(locks.size(), defs[i]->locks.size());
        for (std::size_t k = 0; k < locks.size(); ++k) EXPECT_EQ(locks[k]->Size(), defs[i]->locks[k]);
        auto* behaviour = stage->GetComponent<LevelBehaviour>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_FALSE(behaviour->levelParts.empty());
        for (auto& part : behaviour->levelParts) {
            ASSERT_TRUE(part);
            EXPECT_FALSE(gate->GetNode().IsChildOf(part.Get()) || part.Get() == &gate->GetNode());
        }
        ASSERT_NE(stage->GetComponent<ZoningManager>(), nullptr);
        EXPECT_EQ(stage->GetComponent<ZoningManager>()->m_ZoningDatas.size(), s.Zonings().size());
        t.scene().Destroy(stage);
        t.Frame();
    }
}

TEST_F(StageTemplatesTest, BadStageDataIsLoggedAndBuildsNothing) {
    StageTemplates bad;
    EXPECT_FALSE(bad.LoadText("{ not json"));
    EXPECT_TRUE(bad.Classic().empty());
    EXPECT_FALSE(bad.LoadText(R"({"field":{"halfWidth":5,"height":26,"wallThickness":2,"wallAbove":10,"gateY":-20,
        "lockDrop":1},"themes":[{"name":"a","wall":"#112233","background":"#445566"}],
        "classic":[{"name":"x","theme":3,"locks":[3]}],"newLevels":[]})"))
        << "a theme that does not exist";
    EXPECT_FALSE(bad.Load("/nonexistent/stages.json"));
    EXPECT_TRUE(bad.NewLevels().empty());
}

}  // namespace
