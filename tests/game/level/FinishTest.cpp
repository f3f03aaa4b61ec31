#include "game/level/Finish.h"

#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/blobs/BlobManager.h"
#include "game/level/DoorLock.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelBehaviour.h"
#include "game/level/LevelFixture.h"
#include "game/level/StageBuilder.h"

namespace {

using namespace blob;

bool g_combo = false;
bool ComboRunning() { return g_combo; }

class FinishTest : public LevelFixture {
protected:
    void TearDown() override {
        Finish::SetComboQuery(nullptr);
        g_combo = false;
        LevelFixture::TearDown();
    }
    // A gate with locks of these sizes under the level systems (no stage content).
    Finish* Gate(std::vector<std::int32_t> sizes) {
        Node* gate = nullptr;
        {
            Scene::BuildScope scope(t.scene());
            gate = t.scene().CreateNode("Finish");
            auto* f = gate->AddComponent<Finish>();
            f->PartL = t.scene().CreateNode("PartL", gate);
            f->PartR = t.scene().CreateNode("PartR", gate);
            Node* locks = t.scene().CreateNode("Locks", gate);
            for (std::size_t i = 0; i < sizes.size(); ++i)
                StageBuilder::BuildLock(t.scene(), locks, sizes[i], {static_cast<float>(i) * 3, 0, 0});
        }
        t.Frame();
        return gate->GetComponent<Finish>();
    }
    static bool Swung(const Finish* f) {
        const Vector3 e = f->PartL->LocalEulerAngles();
        const float z = e.z > 180 ? e.z - 360 : e.z;
        return std::abs(z + 90) < 0.5f;
    }
    static void OpenAll(Finish* f) {
        for (auto& w : f->DoorLocks())
            if (DoorLock* l = w.Get()) l->SetIsOpened(true);
    }
    void Seconds(float s) { t.Frames(static_cast<int>(s * 60 + 0.5f)); }
};

// Once every lock is open the gate waits 2.6 s, then for the level to be played, for no
// rewarded bonus and for no combo; only then do the leaves swing open (in 0.5 s).
TEST_F(FinishTest, GateWaitsForQuietBeforeItOpens) {
    Switches(Classic());
    BuildLevels();
    Finish::SetComboQuery(&ComboRunning);
    Finish* gate = Gate({3, 4});
    ASSERT_EQ(gate->DoorLocks().size(), 2u);
    gate->DoorLocks()[0]->SetIsOpened(true);
    t.Frame();
    EXPECT_FALSE(gate->AllOpened());
    Levels().StartLevel();
    Levels().PauseLevel();
    gate->DoorLocks()[1]->SetIsOpened(true);
    t.Frame();
    EXPECT_TRUE(gate->AllOpened());
    Seconds(3.5f);
    EXPECT_FALSE(Swung(gate)) << "paused";
    // Each hold on its own, so that every wait is seen to hold the gate.
    GameStateManager::Instance()->SetIsRVInProgress(true);
    Levels().ResumeLevel();
    Seconds(1);
    EXPECT_FALSE(Swung(gate)) << "a rewarded bonus runs";
    g_combo = true;
    GameStateManager::Instance()->SetIsRVInProgress(false);
    Seconds(1);
    EXPECT_FALSE(Swung(gate)) << "a combo runs";
    g_combo = false;
    Seconds(0.6f);
    EXPECT_TRUE(Swung(gate));
    EXPECT_TRUE(Levels().IsPlaying()) << "classic: the level state is left alone";
}

// The locks of a stage the field is still falling into can open before the last hand-over
// has ended: the gate waits for it to end.
TEST_F(FinishTest, GateWaitsForTheLastHandOverToEnd) {
    Switches(Classic());
    BuildLevels();
    Finish* gate = Gate({3});
    Levels().StartLevel();
    GameStateManager::Instance()->SetIsTransitionInProgress(true);
    OpenAll(gate);
    Seconds(4);
    EXPECT_FALSE(Swung(gate));
    GameStateManager::Instance()->SetIsTransitionInProgress(false);
    Seconds(0.6f);
    EXPECT_TRUE(Swung(gate));
}

// Locks opened in an earlier run are gone: a gate whose locks are all gone wins once the
// level is played and the 2.6 s have passed.
TEST_F(FinishTest, GateWithEveryLockOpenedBeforeWinsAtOnce) {
    Switches(Classic());
    BuildLevels();
    t.store().SetInt("13", 1);
    t.store().SetInt("14", 1);
    Finish* gate = Gate({3, 4});
    t.Frame();
    EXPECT_TRUE(gate->AllOpened());
    Seconds(2.5f);
    Levels().StartLevel();
    Seconds(0.3f);
    EXPECT_FALSE(Swung(gate));
    Seconds(0.6f);
    EXPECT_TRUE(Swung(gate));
}

// New levels keep one lock, the largest (the last of equal ones); without sizes the first.
TEST_F(FinishTest, NewLevelsGateKeepsItsLargestLock) {
    Switches(NewLevels());
    BuildLevels();
    Finish* gate = Gate({4, 6, 6});
    ASSERT_EQ(gate->DoorLocks().size(), 1u);
    DoorLock* kept = gate->DoorLocks()[0].Get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Size(), 6);
    EXPECT_EQ(kept->GetNode().LocalPosition().x, 6.0f) << "the last of the two sixes";
    t.Frame();
    std::vector<DoorLock*> alive;
    gate->GetNode().GetComponentsInChildren(alive);
    EXPECT_EQ(alive.size(), 1u);

    Finish* zeros = Gate({0, 0});
    ASSERT_EQ(zeros->DoorLocks().size(), 1u);
    EXPECT_EQ(zeros->DoorLocks()[0]->GetNode().LocalPosition().x, 0.0f);
}

// New levels: the gate reports the win and opens only after the win screen is closed.
TEST_F(FinishTest, NewLevelsGateOpensAfterTheWinIsCompleted) {
    Switches(NewLevels());
    BuildLevels();
    Finish* gate = Gate({5});
    Levels().StartLevel();
    OpenAll(gate);
    Seconds(3);
    EXPECT_TRUE(Levels().IsWon());
    Seconds(2);
    EXPECT_FALSE(Swung(gate));
    Levels().CompleteLevel();
    Seconds(0.7f);
    EXPECT_TRUE(Swung(gate));
    EXPECT_EQ(Levels().Level(), 2);
}

// With the field manager: the opened gate hands over; the next stage is built below, the
// old stage's parts are hidden half-way, and the old stage is cleared at the end.
TEST_F(FinishTest, OpenedGateHandsTheFieldToTheNextStage) {
    Switches(Classic());
    {
        Scene::BuildScope scope(t.scene());
        t.scene().CreateNode("BlobManager")->AddComponent<BlobManager>();
    }
    LevelController* c = BuildLevels();
    t.Frame();
    Node* first = c->CurrentLevel();
    Finish* gate = first->GetComponentInChildren<Finish>();
    ASSERT_NE(gate, nullptr);
    Levels().StartLevel();
    OpenAll(gate);
    Seconds(3.3f);
    EXPECT_TRUE(Swung(gate));
    EXPECT_EQ(c->CurrentStage(), 2);
    EXPECT_NE(c->CurrentLevel(), first);
    EXPECT_TRUE(GameStateManager::Instance()->IsTransitionInProgress());
    Node* obstacles = first->Find("Obstacles");
    EXPECT_TRUE(obstacles->ActiveSelf());
    Seconds(1.6f);
    EXPECT_FALSE(obstacles->ActiveSelf()) << "hidden half-way through the hand-over";
    Weak<Node> old(first);
    Seconds(5);
    EXPECT_FALSE(old) << "cleared once the camera rested and 3 s passed";
    EXPECT_FALSE(GameStateManager::Instance()->IsTransitionInProgress());
}

}  // namespace
