#include "game/level/DoorLock.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ObjectPool.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/store/KeyValueStore.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/level/LevelFixture.h"
#include "game/level/StageBuilder.h"
#include "game/level/Wobble.h"
#include "game/level/WorldText.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

namespace {

using namespace blob;
using Hypercasual::Core::LevelManager;

class DoorLockTest : public LevelFixture {
protected:
    // The stage controller and level state machine the keys read, at this stage and level.
    void Progress(int stage, int level) {
        t.store().SetInt("stagePrefsName", stage);
        t.store().SetInt("Level", level);
        Scene::BuildScope scope(t.scene());
        Node* n = t.scene().CreateNode("managers");
        n->AddComponent<LevelManager>();
        n->AddComponent<LevelController>();
    }
    DoorLock* Lock(int size, Vector3 at = {0, 0, 0}) {
        Node* n = nullptr;
        {
            Scene::BuildScope scope(t.scene());
            n = StageBuilder::BuildLock(t.scene(), nullptr, size, at);
        }
        // Its first frame may already remove it (opened in an earlier run): null then.
        Weak<DoorLock> lock(n->GetComponent<DoorLock>());
        t.Frame();
        return lock.Get();
    }
    std::vector<BlobSplashParticle*> Drops(int n, Vector3 at) {
        std::vector<BlobSplashParticle*> drops;
        for (int i = 0; i < n; ++i)
            drops.push_back(ObjectPool::Get().Spawn<BlobSplashParticle>(BlobTemplates::SplashDrop(), at,
                                                                       Quaternion(1, 0, 0, 0)));
        return drops;
    }
    std::size_t Parked() const { return ObjectPool::Get().ParkedCount(BlobTemplates::SplashDrop()); }
};

// Classic keys are the stage and the size written together; new levels key by level.
struct KeyCase {
    bool newLevels;
    int stage, level, size;
    const char* key;
};
class LockKeys : public DoorLockTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LockKeys, NameTheLockByStageAndSizeOrByLevel) {
    const KeyCase& c = GetParam();
    Switches(c.newLevels ? NewLevels() : Classic());
    Progress(c.stage, c.level);
    EXPECT_EQ(Lock(c.size)->PrefKey(), c.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockKeys,
                         ::testing::Values(KeyCase{false, 12, 3, 5, "125"}, KeyCase{false, 1, 9, 3, "13"},
                                           KeyCase{true, 12, 7, 5, "Lock7"}, KeyCase{true, 1, 12, 8, "Lock12"}));

// Classic: the lock grows with its size up to step 11, and a lock opened in an earlier run
// of the same stage is gone when the stage is built again.
TEST_F(DoorLockTest, ClassicLockScalesWithItsSizeAndGoesIfOpenedBefore) {
    Switches(Classic());
    Progress(4, 1);
    DoorLock* small = Lock(4);
    const RangeFloat r = small->scaleRange;
    EXPECT_NEAR(small->GetNode().LocalScale().x, r.Min + (r.Max - r.Min) * 4.0f / 11.0f, 1e-5f);
    EXPECT_NEAR(Lock(14)->GetNode().LocalScale().y, r.Max, 1e-5f) << "clamped past step 11";
    EXPECT_TRUE(small->Text()->Enabled());

    t.store().SetInt("46", 1);
    Weak<DoorLock> opened(Lock(6));
    t.Frame();
    EXPECT_FALSE(opened) << "stored as opened at stage 4";
    Weak<DoorLock> other(Lock(5));
    t.Frame();
    EXPECT_TRUE(other);
}

// New levels: the key is written but never read back, the number is hidden, and the
// threshold grows with the level while a lock always takes about mergesToOpen merges.
struct ThresholdCase {
    int level;
    float points, merges;
};
class LockThresholds : public DoorLockTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(LockThresholds, GrowWithTheLevel) {
    Switches(NewLevels());  // merges 10..40 over 10 levels
    Progress(1, GetParam().level);
    t.store().SetInt("Lock" + std::to_string(GetParam().level), 1);
    Weak<DoorLock> lock(Lock(6));
    t.Frame();
    ASSERT_TRUE(lock) << "not removed under new levels";
    EXPECT_FLOAT_EQ(lock->PointToOpenLock(), GetParam().points);
    EXPECT_NEAR(lock->PointsPerMerge(), GetParam().points / GetParam().merges, 1e-4f);
    EXPECT_FALSE(lock->Text()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, LockThresholds,
                         ::testing::Values(ThresholdCase{1, 100, 13}, ThresholdCase{5, 160, 25},
                                           ThresholdCase{10, 235, 40}, ThresholdCase{14, 295, 40}));

// Unlock: open and stored at once; the drops fly in and go back to the pool; then the lock
// is let go with a kick up and toward the player and a spin, and is gone 3 s later.
TEST_F(DoorLockTest, UnlockTakesTheDropsThenThrowsTheLockAway) {
    Switches(Classic());
    Progress(3, 1);
    DoorLock* lock = Lock(4, {1, 2, 0});
    Rigidbody3D* body = lock->RigidBody();
    ASSERT_NE(body, nullptr);
    const Vector3 start = body->GetNode().Position();
    const std::size_t parkedBefore = Parked();
    lock->Unlock(Drops(3, {1, 6, 0}));
    EXPECT_TRUE(lock->IsOpened());
    EXPECT_EQ(t.store().GetInt("34", 0), 1);
    t.Frames(20);  // the 0.39 s before the drops fly
    EXPECT_TRUE(body->IsKinematic());
    t.Frames(20);  // 4 units at 20 units/s
    EXPECT_EQ(Parked(), parkedBefore + 3);
    t.Frames(2);
    EXPECT_FALSE(body->IsKinematic());
    t.Frames(18);
    const Vector3 moved = body->GetNode().Position() - start;
    EXPECT_GT(moved.y, 0.5f) << "kicked up";
    EXPECT_LT(moved.z, -0.3f) << "and toward the player";
    EXPECT_GT(glm::length(body->AngularVelocity()), 1.0f) << "spinning";
    Weak<DoorLock> weak(lock);
    t.Frames(150);
    EXPECT_TRUE(weak);
    t.Frames(40);
    EXPECT_FALSE(weak);
}

// AddPoints: each merge's drops bring pointsPerMerge between them, fill the gauge, and the
// lock opens on the frame the points reach the threshold; a merge without drops brings
// nothing.
TEST_F(DoorLockTest, NewLevelsLockFillsWithMergesAndOpensAtItsThreshold) {
    AbTestConfig ab = NewLevels();
    ab.NewLevelsMinMergeCount = 4;
    ab.NewLevelsMaxMergeCount = 4;
    Switches(ab);
    Progress(1, 1);
    DoorLock* lock = Lock(6, {0, 0, 0});
    ASSERT_FLOAT_EQ(lock->PointsPerMerge(), 25);
    lock->AddPoints({}, nullptr);
    t.Frames(40);
    EXPECT_EQ(lock->CurrentPoints(), 0);
    for (int merge = 0; merge < 3; ++merge) {
        lock->AddPoints(Drops(5, {0, 3, 0}), nullptr);
        t.Frames(45);
    }
    EXPECT_NEAR(lock->CurrentPoints(), 75, 1e-3f);
    EXPECT_NEAR(lock->Fill(), 0.75f, 1e-4f);
    EXPECT_NEAR(lock->GetComponent<Wobble>()->CurrentFill(), 0.75f, 1e-4f);
    EXPECT_FALSE(lock->IsOpened());
    lock->AddPoints(Drops(2, {0, 3, 0}), nullptr);
    t.Frames(45);
    EXPECT_TRUE(lock->IsOpened());
    EXPECT_EQ(t.store().GetInt("Lock1", 0), 1);
    EXPECT_FALSE(lock->RigidBody()->IsKinematic());
}

// The sub-goal lock announces (size - 2, its position) when it opens.
TEST_F(DoorLockTest, SubGoalLockAnnouncesTheBlobItHandsOut) {
    Switches(Classic());  // SubGoal is on by default
    Progress(2, 1);
    DoorLock* lock = Lock(5, {2, -1, 0});
    int value = 0;
    Vector3 where{0};
    const EventToken token = DoorLock::OnDoorLockOpen().Add([&](std::int32_t v, Vector3 p) {
        value = v;
        where = p;
    });
    HeadlessRegionalAdsSdk sdk;
    RegionalAdsSdkBinding binding(sdk);
    lock->Unlock({});
    DoorLock::OnDoorLockOpen().Remove(token);
    EXPECT_EQ(value, 3);
    ASSERT_FALSE(sdk.Lines().empty());
    const auto sent = nlohmann::json::parse(sdk.Lines().front());
    EXPECT_EQ(sent["event"], "self_level_target");
    EXPECT_EQ(sent["properties"]["level_id"], "2");
    EXPECT_EQ(sent["properties"]["level_target"], "3");
    EXPECT_NEAR(where.x, 2, 1e-5f);
    EXPECT_NE(lock->RigidBody(), nullptr);
    EXPECT_TRUE(lock->GetNode().Find("SubDisplay")->ActiveSelf());
    EXPECT_FALSE(lock->GetNode().Find("MainDisplay")->ActiveSelf());
}

}  // namespace
