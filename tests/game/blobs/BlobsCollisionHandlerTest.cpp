#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobFieldFixture.h"
#include "game/blobs/BlobSplashParticle.h"

using namespace blob;

namespace {

class BlobMerging : public BlobField {
protected:
    // A narrow tube, so that blobs dropped one above the other come to rest stacked.
    void BuildTube(float halfWidth) {
        SoftBodySceneOptions o;
        o.tubeHalfWidth = halfWidth;
        o.tubeHeight = 30;
        Build(o);
        BlobManager::Instance()->OnBlobsMerged().Add(
            [this](BlobComputer* kept, BlobComputer* absorbed) { merges.emplace_back(kept, absorbed); });
    }
    // Lets the blobs come to rest against each other with merging held off.
    void Settle(std::initializer_list<BlobComputer*> blobs, int frames = 150) {
        HoldMerges(blobs, true);
        t.Frames(frames);
    }
    std::vector<std::pair<BlobComputer*, BlobComputer*>> merges;
};

}  // namespace

TEST_F(BlobMerging, TwoRestingStepThreeBlobsMergeWithinThreeFramesAndTheLaterOneStays) {
    BuildTube(3);
    SetAbTest([](AbTestConfig& ab) { ab.Leaderboard = false; });
    auto* score = t.scene().CreateNode("Score")->AddComponent<Hypercasual::Core::ScoreManager>();
    BlobComputer* first = Spawn(3, {0, 2.3f});
    BlobComputer* later = Spawn(3, {0, 6.8f});
    Settle({first, later});
    ASSERT_TRUE(Touch(later, first));
    ASSERT_TRUE(Blobs().size() == 2u && merges.empty());

    HoldMerges({first, later}, false);
    t.Frames(3);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(later, first));
    EXPECT_EQ(Blobs(), std::vector<BlobComputer*>{later});
    EXPECT_EQ(later->Size(), 4);
    EXPECT_EQ(later->LabelText(), "16");
    EXPECT_EQ(later->GetNode().Name(), "Blob 16");
    EXPECT_FALSE(later->CanMerge());
    EXPECT_TRUE(RingIsWhole(later));
    EXPECT_GE(later->BlobParticles().size(), 45u);  // 48, less what trimming took already
    EXPECT_TRUE(Handler().SortedBlobs()[2].empty());
    EXPECT_EQ(Handler().SortedBlobs()[3], std::vector<BlobComputer*>{later});
    EXPECT_FALSE(first->GetNode().ActiveSelf());  // back in the pool
    ASSERT_EQ(later->BlobSplashParticles().size(), 30u);
    for (const BlobSplashParticle* drop : later->BlobSplashParticles()) EXPECT_EQ(drop->Size(), 4);
    EXPECT_EQ(HapticsRecorder::Shared().Count(HapticType::SoftImpact), 1);
    EXPECT_EQ(score->Score(), 4);

    t.Frames(40);  // the grown ring sheds its surplus and stays whole
    EXPECT_EQ(later->BlobParticles().size(), 26u);
    EXPECT_LT(later->Area(), 0);
    EXPECT_NEAR(AreaRatio(later), 1, 0.15f);
}

// Both blobs of a pair must be out of their cooldown, whichever of them is in it; and the
// check runs on every third frame only.
TEST_F(BlobMerging, APairMergesOnlyWithBothOutOfTheirCooldownAndOnEveryThirdFrame) {
    BuildTube(3);
    BlobComputer* first = Spawn(2, {0, 2});
    BlobComputer* later = Spawn(2, {0, 6.2f});
    Settle({first, later});
    ASSERT_TRUE(Touch(later, first));
    for (BlobComputer* cooling : {first, later}) {
        HoldMerges({first, later}, false);
        cooling->SetCanMerge(false);
        Handler().CheckMerges();
        EXPECT_TRUE(merges.empty()) << (cooling == first ? "the first" : "the later") << " blob merged in its cooldown";
    }
    // Let go just after a check: the next two frames do not look.
    while (Time::FrameCount() % BlobsCollisionHandler::updatePeriod != 0) t.Frame();
    HoldMerges({first, later}, false);
    std::int64_t mergedInFrame = -1;
    BlobManager::Instance()->OnBlobsMerged().Add([&](BlobComputer*, BlobComputer*) { mergedInFrame = Time::FrameCount(); });
    t.Frames(2);
    EXPECT_TRUE(merges.empty()) << "merged on a frame between two checks";
    t.Frame();
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(mergedInFrame % BlobsCollisionHandler::updatePeriod, 0);
}

TEST_F(BlobMerging, WithTheLeaderboardOnAMergeAddsNoScore) {
    BuildTube(3);
    auto* score = t.scene().CreateNode("Score")->AddComponent<Hypercasual::Core::ScoreManager>();
    BlobComputer* a = Spawn(1, {0, 2});
    BlobComputer* b = Spawn(1, {0, 6});
    a->MergeBlobs(a->BlobParticles()[0], b->BlobParticles()[10]);
    EXPECT_EQ(a->Size(), 2);
    EXPECT_EQ(score->Score(), 0);
}

TEST_F(BlobMerging, InOnePassTheLastOfThreeAbsorbsTheMiddleOneAndTheFirstStaysApart) {
    BuildTube(2.1f);
    BlobComputer* a = Spawn(1, {0, 2});
    BlobComputer* b = Spawn(1, {0, 5.8f});
    BlobComputer* c = Spawn(1, {0, 9.6f});
    Settle({a, b, c});
    ASSERT_TRUE(Touch(a, b) && Touch(b, c));

    HoldMerges({a, b, c}, false);
    Handler().CheckMerges();
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(c, b));
    EXPECT_EQ(c->Size(), 2);
    EXPECT_EQ(a->Size(), 1);
    EXPECT_TRUE(a->CanMerge());
    EXPECT_EQ(Handler().SortedBlobs()[0], std::vector<BlobComputer*>{a});

    // Blobs of different steps never merge, however long they touch.
    t.Frames(90);
    EXPECT_TRUE(Touch(a, c));
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(Blobs().size(), 2u);
}

TEST_F(BlobMerging, ARainbowBlobJoinsTheSmallestBlobItTouches) {
    BuildTube(5);
    BlobComputer* big = Spawn(4, {-2.6f, 2.4f});
    BlobComputer* small = Spawn(1, {3.0f, 1.9f});
    BlobComputer* rainbow = SpawnRainbow({0.3f, 6.5f});
    Settle({big, small, rainbow});
    ASSERT_TRUE(Touch(rainbow, big) && Touch(rainbow, small));
    EXPECT_EQ(Handler().RainbowBlobs(), std::vector<BlobComputer*>{rainbow});

    HoldMerges({big, small, rainbow}, false);
    t.Frames(3);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].first, small);
    EXPECT_EQ(small->Size(), 2);
    EXPECT_EQ(big->Size(), 4);
    EXPECT_TRUE(Handler().RainbowBlobs().empty());
    EXPECT_EQ(Blobs().size(), 2u);

}

TEST_F(BlobMerging, TwoTouchingRainbowBlobsStayApart) {
    BuildTube(2.1f);
    BlobComputer* r1 = SpawnRainbow({0, 2});
    BlobComputer* r2 = SpawnRainbow({0, 5.8f});
    t.Frames(90);
    EXPECT_TRUE(r1->CanMerge() && r2->CanMerge());
    EXPECT_TRUE(Touch(r1, r2));
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(Handler().RainbowBlobs().size(), 2u);
}

// A merged ring pulls itself round hard while it sheds its surplus; blobs resting on the
// pair must be pushed aside, not threaded onto it. (Two blobs of `pair` side by side, with
// `tops` blobs of step `top` stacked on them.)
struct PileCase {
    int pair, top, tops;
};
class BlobMergingInAPile : public BlobField, public ::testing::WithParamInterface<PileCase> {};

TEST_P(BlobMergingInAPile, AMergeUnderOtherBlobsThreadsNoRingThroughAnother) {
    const PileCase c = GetParam();
    const float r = 10 / (2 * PI) * std::pow(std::sqrt(1.2f), static_cast<float>(c.pair - 1));
    const float rTop = 10 / (2 * PI) * std::pow(std::sqrt(1.2f), static_cast<float>(c.top - 1));
    SoftBodySceneOptions o;
    o.tubeHalfWidth = 2 * r + 0.5f;
    o.tubeHeight = 30;
    o.stickyWalls = false;
    Build(o);
    std::vector<BlobComputer*> all = {Spawn(c.pair, {-r - 0.25f, r + 0.3f}), Spawn(c.pair, {r + 0.25f, r + 0.3f})};
    for (int i = 0; i < c.tops; ++i) all.push_back(Spawn(c.top, {0.3f * i, 2 * r + 0.5f + (2 * rTop + 0.8f) * (i + 1)}));
    for (BlobComputer* b : all) b->SetCanMerge(false);
    t.Frames(150);
    all[0]->SetCanMerge(true);
    all[1]->SetCanMerge(true);
    t.Frames(240);
    ASSERT_EQ(Blobs().size(), all.size() - 1u);
    EXPECT_TRUE(NoRingInsideAnother(Blobs()));
}

INSTANTIATE_TEST_SUITE_P(Piles, BlobMergingInAPile,
                         ::testing::Values(PileCase{4, 2, 1}, PileCase{5, 3, 2}, PileCase{6, 4, 2}));

TEST_F(BlobMerging, TheClosestBlobOfTheSameStepCountsWithinRadiusTimesTheScaler) {
    Build();
    BlobComputer* b = SpawnHeld(2, {0, 20});
    Handler().AddBlob(b);
    EXPECT_EQ(Handler().GetClosestBlob(b, 4), nullptr);  // alone in its group
    const float r = b->Radius();
    BlobComputer* far = SpawnHeld(2, {4.01f * r, 20});
    BlobComputer* otherStep = SpawnHeld(3, {1, 20});
    Handler().AddBlob(far);
    Handler().AddBlob(otherStep);
    EXPECT_EQ(Handler().GetClosestBlob(b, 4), nullptr);
    EXPECT_EQ(Handler().GetClosestBlob(b, 4.02f), far);
    BlobComputer* near = SpawnHeld(2, {-3.99f * r, 20});
    Handler().AddBlob(near);
    EXPECT_EQ(Handler().GetClosestBlob(b, 4), near);
}

namespace {
int TimesListed(BlobsCollisionHandler& h, const BlobComputer* b) {
    int n = static_cast<int>(std::count(h.RainbowBlobs().begin(), h.RainbowBlobs().end(), b));
    for (const auto& group : h.SortedBlobs()) n += static_cast<int>(std::count(group.begin(), group.end(), b));
    return n;
}
}  // namespace

// A shrunk blob moves to the group of its new step: it no longer merges with its old
// equals but with its new ones, and once absorbed it is listed nowhere, so that the pool
// can lend it out again without its standing in two places.
TEST_F(BlobMerging, AShrunkBlobMergesAtItsNewStepAndLeavesNoListingBehind) {
    SoftBodySceneOptions o;
    o.stickyWalls = false;
    Build(o);
    BlobManager::Instance()->OnBlobsMerged().Add([this](BlobComputer* kept, BlobComputer* absorbed) { merges.emplace_back(kept, absorbed); });
    BlobComputer* a = Spawn(2, {-1.7f, 2});
    BlobComputer* b = Spawn(2, {1.8f, 2});
    Settle({a, b}, 60);
    a->Shrink();
    EXPECT_EQ(Handler().SortedBlobs()[0], std::vector<BlobComputer*>{a});
    EXPECT_EQ(Handler().SortedBlobs()[1], std::vector<BlobComputer*>{b});
    b->SetCanMerge(true);
    for (int i = 0; i < 120; ++i) {  // pressed together, past a's cooldown
        a->AddForce({20, 0}, ForceMode2D::Force);
        b->AddForce({-20, 0}, ForceMode2D::Force);
        t.Frame();
    }
    ASSERT_TRUE(Touch(a, b));
    EXPECT_TRUE(merges.empty()) << "a step-1 blob merged with a step-2 blob";

    BlobComputer* c = Spawn(1, {a->AveragePosition().x, 6});
    Settle({a, b, c});
    ASSERT_TRUE(Touch(c, a));
    HoldMerges({a, c}, false);
    t.Frames(3);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(c, a));
    EXPECT_EQ(TimesListed(Handler(), a), 0);
    EXPECT_EQ(TimesListed(Handler(), c), 1);
    BlobComputer* again = Spawn(3, {0, 14});
    EXPECT_EQ(again, a);  // the pool lends it out again
    EXPECT_EQ(TimesListed(Handler(), again), 1);
    EXPECT_EQ(Handler().SortedBlobs()[2], std::vector<BlobComputer*>{again});
}

// Rainbow blobs come from the pool like every blob. One that goes, shrunk away or absorbed,
// takes its particles and springs out of the world and leaves no particle container in the
// scene; the next one the pool lends out is a rainbow again.
class RainbowGoing : public BlobMerging, public ::testing::WithParamInterface<bool> {};

TEST_P(RainbowGoing, ARainbowBlobThatGoesTakesItsParticlesAlongAndTheNextIsARainbowToo) {
    const bool absorbed = GetParam();
    SoftBodySceneOptions o;
    o.stickyWalls = false;
    o.tubeHalfWidth = 2.1f;  // so that the two stack
    Build(o);
    BlobComputer* plain = Spawn(1, {0, 2});
    BlobComputer* rainbow = SpawnRainbow({0, 5.8f});
    const std::vector<BlobParticle*> ring = rainbow->BlobParticles();
    Settle({plain, rainbow});
    if (absorbed) {
        ASSERT_TRUE(Touch(rainbow, plain));
        HoldMerges({plain, rainbow}, false);
        t.Frames(3);
        ASSERT_EQ(plain->Size(), 2);
    } else {
        rainbow->Shrink();
    }
    t.Frames(2);
    EXPECT_EQ(Blobs(), std::vector<BlobComputer*>{plain});
    EXPECT_TRUE(Handler().RainbowBlobs().empty());
    for (const BlobParticle* p : ring) {
        if (p->BlobComputer() == plain) continue;  // taken over by the merge
        EXPECT_FALSE(p->GetNode().ActiveInHierarchy());
        EXPECT_FALSE(p->Rigidbody()->Simulated());
    }
    EXPECT_EQ(PhysicsWorld2D::Get().JointCount(), static_cast<int>(plain->BlobParticles().size()));
    int containers = 0;
    for (std::size_t i = 0; i < t.scene().RootCount(); ++i)
        containers += t.scene().GetRoot(i)->Name().rfind("Blob Particles Container", 0) == 0;
    EXPECT_EQ(containers, 1) << "only the live blob's particle container stands in the scene";

    BlobComputer* next = SpawnRainbow({0, 12});
    EXPECT_EQ(next, rainbow);
    EXPECT_TRUE(next->IsRainbowBlob());
    EXPECT_EQ(Handler().RainbowBlobs(), std::vector<BlobComputer*>{next});
}

INSTANTIATE_TEST_SUITE_P(ShrunkOrAbsorbed, RainbowGoing, ::testing::Bool());

// Blobs let go overlapping one another (the launcher lets a blob go over one still below
// it): the rings are taken apart within a few frames and stay apart, and neither swells
// or is crushed. Cases: a step-2 blob over the top of a step-3 one, a step-1 blob sunk
// whole into a step-3 one, and two step-3 blobs, one on the other, held from merging.
struct OverlapCase {
    int lowerStep, upperStep;
    float rise;  // centre of the upper blob above the lower one's
};
class OverlappingDrops : public BlobMerging, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingDrops, RingsLetGoInsideEachOtherComeApartAndStayApart) {
    BuildTube(5);
    const OverlapCase c = GetParam();
    BlobComputer* lower = Spawn(c.lowerStep, {0, 6});
    BlobComputer* upper = Spawn(c.upperStep, {0.1f, 6 + c.rise});
    HoldMerges({lower, upper}, true);
    ASSERT_FALSE(NoRingInsideAnother(Blobs())) << "the case does not start threaded";
    t.Frames(5);
    EXPECT_TRUE(NoRingInsideAnother(Blobs())) << "after 5 frames";
    for (int i = 0; i < 8; ++i) {
        t.Frames(30);
        HoldMerges({lower, upper}, true);
        ASSERT_TRUE(NoRingInsideAnother(Blobs())) << "after " << 5 + 30 * (i + 1) << " frames";
    }
    for (const BlobComputer* b : {lower, upper}) {
        EXPECT_TRUE(RingIsWhole(b));
        EXPECT_GT(AreaRatio(b), 0.8f) << "step " << b->Size();
        EXPECT_LT(AreaRatio(b), 1.2f) << "step " << b->Size();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlappingDrops,
                         ::testing::Values(OverlapCase{3, 2, 2.1f}, OverlapCase{3, 1, 0.2f}, OverlapCase{3, 3, 1.0f}));


// A blob sunk in a ring that is drawn out (one particle caught far above) is not lifted by
// that ring's bounds: it was thrown high over the walls and out of the field.
TEST_F(BlobMerging, ABlobSunkInADrawnOutRingIsNotThrownOverTheWalls) {
    BuildTube(5);
    BlobComputer* lower = Spawn(3, {0, 3});
    BlobComputer* upper = Spawn(1, {0.1f, 3});
    HoldMerges({lower, upper}, true);
    BlobParticle* caught = lower->BlobParticles()[0];
    caught->Rigidbody()->SetPosition(caught->Position() + blob::Vector2(0, 25));
    t.Frame();
    const float most = 3 + 2 * (lower->Radius() + upper->Radius()) + 2;
    for (const BlobParticle* p : upper->BlobParticles()) EXPECT_LT(p->Position().y, most);
}

// The merge check reads the last step's contacts, and the ring separation may have set
// particles elsewhere since, in the same frame. Two rings that touched at the step but no
// longer meet must not be spliced: the joined ring would start with links as long as the
// gap between them and pull itself through whatever lies there.
TEST_F(BlobMerging, RingsThatTouchedAtTheLastStepButAreSetApartSinceDoNotSplice) {
    BuildTube(3);
    BlobComputer* first = Spawn(2, {0, 2});
    BlobComputer* later = Spawn(2, {0, 6.2f});
    Settle({first, later});
    ASSERT_TRUE(Touch(later, first));
    for (BlobParticle* p : later->BlobParticles()) p->Rigidbody()->SetPosition(p->Position() + blob::Vector2(0, 5));
    HoldMerges({first, later}, false);
    Handler().CheckMerges();
    EXPECT_TRUE(merges.empty()) << "spliced two rings five units apart";

    // Together again, they merge as ever, into a ring without drawn-out links.
    t.Frames(120);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_TRUE(RingIsWhole(later));
    float longest = 0;
    for (const BlobParticle* p : later->BlobParticles())
        longest = std::max(longest, glm::distance(p->Position(), p->NextParticle()->Position()));
    EXPECT_LT(longest, 1.5f);
}
