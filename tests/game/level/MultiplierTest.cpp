/*
 * Drops blobs through multiplier gates and feeds spawn events to the gate spawner in a headless
 * scene. The gate tests place a pooled gate by hand and step frames until a blob uses it. The
 * spawner tests mostly call OnBlobSpawn directly, so the count of spawns, not time, decides when a
 * gate appears. The switch must be set before the field is built, and the spawner's ranges and
 * table before its build scope closes.
 */
#include "game/level/Multiplier.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/blobs/BlobFieldFixture.h"
#include "game/blobs/BlobSpawner.h"
#include "game/level/MultiplierLabel.h"
#include "game/level/MultiplierSpawner.h"

using namespace blob;

namespace {

class Gates : public BlobField {
protected:
    // Neither lambda captures, so both convert to one function pointer type and the conditional
    // compiles; capturing multipliersOn would break that.
    void BuildField(bool multipliersOn) {
        SetAbTest(multipliersOn ? [](AbTestConfig& ab) { ab.UseMultipliers = true; }
                                : [](AbTestConfig& ab) { ab.UseMultipliers = false; });
        SoftBodySceneOptions o;
        o.tubeHalfWidth = 8;
        o.tubeHeight = 30;
        Build(o);
    }
    // The gate comes from the pool, so its value is set on each use, and before Init, not taken
    // from the template.
    Multiplier* PlaceGate(int value, Vector2 at) {
        auto* gate = ObjectPool::Get().Spawn<Multiplier>(MultiplierSpawner::DefaultGateTemplate(), Vector3(at, 0),
                                                         Quaternion(1, 0, 0, 0));
        gate->SetMultiplierValue(value);
        gate->Init();
        return gate;
    }
    // The fields are filled in while the build scope is open. It closes on return, and callers
    // read the drawn period and the summed weights straight away, with no frame in between.
    MultiplierSpawner* MakeSpawner(MultiplierSpawner::RangeInt period, std::vector<MultiplierWithProbability> table = {{2, 1}}) {
        Node* n = t.scene().CreateNode("MultiplierSpawner");
        n->SetPosition({0, 24, 0});
        Scene::BuildScope build(t.scene());
        auto* s = n->AddComponent<MultiplierSpawner>();
        s->periodRange = period;
        s->multiplierWithProbabilities = std::move(table);
        return s;
    }
};

}  // namespace

// blobs is the total left in the field, the source included: an x3 gate adds two to the one that
// fell in.
struct GateCase {
    int value;
    std::size_t blobs;
    const char* label;
};
class GateValues : public Gates, public ::testing::WithParamInterface<GateCase> {};

// The blob starts 4 units above the gate and gets at most 120 frames to reach it. The loop stops
// on the gate's own flag, so the count is checked right after use, before the gate has finished
// shrinking.
TEST_P(GateValues, ABlobFallingThroughAGateIsMultipliedOnceAndTheGateShrinksAway) {
    const GateCase c = GetParam();
    BuildField(true);
    Multiplier* gate = PlaceGate(c.value, {0, 12});
    ASSERT_NE(gate->text, nullptr);
    EXPECT_EQ(gate->text->Text(), c.label);
    BlobComputer* source = Spawn(2, {0, 16});
    int frames = 0;
    while (gate->isAvtive && frames++ < 120) t.Frame();
    ASSERT_FALSE(gate->isAvtive) << "the blob never reached the gate";
    EXPECT_EQ(Blobs().size(), c.blobs);
    // Multiplying copies the size: every blob stays at 2, nothing is split.
    for (BlobComputer* b : Blobs()) EXPECT_EQ(b->Size(), 2);
    if (c.value == 2) {
        ASSERT_EQ(gate->SpawnedBlobs().size(), 1u);
        EXPECT_LT(gate->SpawnedBlobs()[0]->GetNode().Position().y, source->GetNode().Position().y)
            << "the one extra blob comes below, on one side";
    }
    // Gives the shrinking time to end and the extra blobs time to touch the gate again; the total
    // must not grow.
    t.Frames(25);
    EXPECT_FALSE(gate->GetNode().ActiveSelf()) << "back in the pool after shrinking";
    EXPECT_EQ(Blobs().size(), c.blobs) << "a used gate multiplies nothing more";
}

INSTANTIATE_TEST_SUITE_P(Gates, GateValues, ::testing::Values(GateCase{2, 2, "x2"}, GateCase{3, 3, "x3"}, GateCase{5, 5, "x5"}));

// With a period of 1 a working spawner would place a gate on the first call, so ten calls without
// one show that the switch is what stops it.
TEST_F(Gates, WithTheSwitchOffTheSpawnerPlacesNoGate) {
    BuildField(false);
    MultiplierSpawner* s = MakeSpawner({1, 1});
    for (int i = 0; i < 10; ++i) s->OnBlobSpawn(nullptr);
    EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(s->ActiveGate(), nullptr);
}

// With a period of 3, spawns one and two bring nothing and the third brings the gate. While it is
// active, further spawns only move it to the spawner's height and leave its x alone.
TEST_F(Gates, TheFirstGateComesWithTheThirdOrFourthSpawnAndThenFollowsTheSpawner) {
    BuildField(true);
    MultiplierSpawner* s = MakeSpawner({3, 4});
    ASSERT_TRUE(s->period == 3 || s->period == 4);
    const int first = s->period;
    for (int i = 1; i < first; ++i) {
        s->OnBlobSpawn(nullptr);
        EXPECT_EQ(s->ActiveGate(), nullptr);
    }
    s->OnBlobSpawn(nullptr);
    Multiplier* gate = s->ActiveGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetNode().Position().y, 24);
    EXPECT_EQ(gate->MultiplierValue(), 2);

    s->GetNode().SetPosition({0, 10, 0});  // the launcher has moved down with the camera
    const float x = gate->GetNode().Position().x;
    for (int i = 0; i < 6; ++i) s->OnBlobSpawn(nullptr);
    EXPECT_EQ(s->ActiveGate(), gate) << "no second gate while one is active";
    EXPECT_EQ(gate->GetNode().Position(), Vector3(x, 10, 0));

    // It has waited long enough: once it is gone, the very next spawn brings the next.
    s->ResetCounter();
    // ResetCounter both retires the active gate and restarts the count, so the six spawns made
    // meanwhile no longer help. The period is read again instead of reusing first, because either
    // 3 or 4 may now be in force.
    EXPECT_FALSE(gate->GetNode().ActiveSelf());
    EXPECT_EQ(s->ActiveGate(), nullptr);
    for (int i = 1; i < s->period; ++i) s->OnBlobSpawn(nullptr);
    EXPECT_EQ(s->ActiveGate(), nullptr) << "a bonus blob restarted the count";
    s->OnBlobSpawn(nullptr);
    EXPECT_NE(s->ActiveGate(), nullptr);
}

// Unlike ResetCounter, a gate being used up leaves the count alone. Five spawns have already run
// past the period of 2, so a single further spawn is enough.
TEST_F(Gates, AGateCreatedLongAgoDelaysTheNextUntilItIsGone) {
    BuildField(true);
    MultiplierSpawner* s = MakeSpawner({2, 2});
    s->OnBlobSpawn(nullptr);
    s->OnBlobSpawn(nullptr);
    Multiplier* gate = s->ActiveGate();
    ASSERT_NE(gate, nullptr);
    for (int i = 0; i < 5; ++i) s->OnBlobSpawn(nullptr);
    gate->isAvtive = false;  // used by a blob
    s->OnBlobSpawn(nullptr);
    EXPECT_NE(s->ActiveGate(), nullptr);
    // The old gate's flag was cleared by hand and no frame has run, so it is not back in the pool
    // and the new gate is another object.
    EXPECT_NE(s->ActiveGate(), gate);
}

TEST_F(Gates, TableWeightsOfThreeAndOneGiveTheFirstValueThreeTimesInFour) {
    BuildField(true);
    // Seeded before the spawner exists, so that its own draws repeat from run to run as well.
    Random::SeedShared(7);
    MultiplierSpawner* s = MakeSpawner({1, 1}, {{2, 3}, {4, 1}});
    // The weights 3 and 1 become running sums over their total of 4: 3/4 is 0.75 and 4/4 is 1.
    EXPECT_FLOAT_EQ(s->multiplierWithProbabilities[0].probability, 0.75f);
    EXPECT_FLOAT_EQ(s->multiplierWithProbabilities[1].probability, 1.0f);
    int twos = 0;
    const int draws = 800;
    for (int i = 0; i < draws; ++i) {
        s->OnBlobSpawn(nullptr);
        ASSERT_NE(s->ActiveGate(), nullptr);
        twos += s->ActiveGate()->MultiplierValue() == 2;
        // Without this the gate would stay active and the next spawn would bring no new draw.
        s->ResetCounter();
    }
    // About 600 twos are expected; the tolerance of 0.05 accepts 560 to 640.
    EXPECT_NEAR(twos / double(draws), 0.75, 0.05);
}

TEST_F(Gates, TheSpawnerCountsTheLaunchersSpawnsOnlyWithTheSwitchOnAndARainbowRestartsIt) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        BuildField(on);
        auto* launcher = t.scene().CreateNode("BlobSpawner")->AddComponent<BlobSpawner>();
        // The listener count is taken before the spawner exists, so the difference after one frame
        // is the spawner's own subscription.
        const auto before = launcher->OnBlobSpawn.Count();
        MultiplierSpawner* s = MakeSpawner({2, 2});
        t.Frame();
        EXPECT_EQ(launcher->OnBlobSpawn.Count(), before + (on ? 1 : 0));
        if (!on) {
            // Both nodes go at once, so the second pass does not meet the first pass's launcher or
            // spawner.
            t.scene().DestroyImmediate(launcher->NodePtr());
            t.scene().DestroyImmediate(s->NodePtr());
            continue;
        }
        launcher->OnBlobSpawn.Raise(nullptr);
        launcher->OnBlobSpawn.Raise(nullptr);
        ASSERT_NE(s->ActiveGate(), nullptr);
        launcher->SpawningRainbowBlob = true;
        launcher->OnBlobSpawn.Raise(nullptr);
        EXPECT_EQ(s->ActiveGate(), nullptr) << "the rainbow blob took the gate away";
        // The rainbow spawn is itself the first of the new count, so with a period of 2 one more
        // spawn would be due.
        EXPECT_EQ(s->spawnCount - s->lastSpawnCount, 1);
    }
}
