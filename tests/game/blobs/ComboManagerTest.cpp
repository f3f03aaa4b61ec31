#include "game/blobs/ComboManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/ScoreManager.h"
#include "game/blobs/BlobFieldFixture.h"

using namespace blob;

namespace {

class Combos : public BlobField {
protected:
    // A wide tube; blobs placed far apart so that none merges or is pulled unless a test
    // wants it. Merges are made by hand, as the contact detection would make them.
    void BuildField(bool comboOn) {
        SetAbTest(comboOn ? [](AbTestConfig& ab) { ab.Combo = true; } : [](AbTestConfig& ab) { ab.Combo = false; });
        SoftBodySceneOptions o;
        o.tubeHalfWidth = 14;
        o.tubeHeight = 20;
        Build(o);
        score = t.scene().CreateNode("Score")->AddComponent<Hypercasual::Core::ScoreManager>();
        combos = t.scene().CreateNode("Combos")->AddComponent<ComboManager>();
        combos->m_ComboData.m_Combos = {{Color::White(), {"a"}, 10}, {Color::White(), {"b"}, 20},
                                        {Color::White(), {"c"}, 40}};
        combos->OnComboTriggered.Add([this](std::int32_t c) { triggered.push_back(c); });
        t.Frame();
    }
    BlobComputer* Make(int size, float x, float y = 3) {
        BlobComputer* b = Spawn(size, {x, y});
        b->SetCanMerge(false);
        return b;
    }
    static void Merge(BlobComputer* kept, BlobComputer* absorbed) {
        kept->MergeBlobs(kept->BlobParticles()[0], absorbed->BlobParticles()[0]);
    }
    // A step-2 blob made by merging two stacked step-1 blobs next to a step-2 partner:
    // how far it moves sideways in the 40 frames after the merge.
    float PullAfterMerge() {
        BlobComputer* a = Make(1, -4, 2);
        BlobComputer* b = Make(1, -4, 5);
        Make(2, 1.5f);  // within 4 radii of the grown blob
        t.Frames(60);   // all at rest on the floor
        const float startX = a->GetNode().Position().x;
        Merge(a, b);
        t.Frames(40);
        return a->GetNode().Position().x - startX;
    }
    void Seconds(float s) { t.Frames(static_cast<int>(s * 60 + 0.5f)); }

    Hypercasual::Core::ScoreManager* score = nullptr;
    ComboManager* combos = nullptr;
    std::vector<std::int32_t> triggered;
};

}  // namespace

TEST_F(Combos, AChainMergeWithinTheChainTimeIsAComboAndOneAfterItStartsANewChain) {
    BuildField(true);
    BlobComputer* a = Make(1, -10);
    BlobComputer* b = Make(1, -7);
    BlobComputer* c = Make(2, 0);
    BlobComputer* d = Make(3, 10);
    // Combo points are paid at the merge; the field's own merge points come later.
    auto gain = [this](BlobComputer* kept, BlobComputer* absorbed) {
        const int before = score->Score();
        Merge(kept, absorbed);
        return score->Score() - before;
    };
    EXPECT_EQ(gain(a, b), 0);
    EXPECT_EQ(combos->chainLength, 1);
    EXPECT_TRUE(triggered.empty());

    Seconds(0.5f);
    EXPECT_EQ(gain(a, c), 10);
    EXPECT_EQ(combos->chainLength, 2);
    EXPECT_EQ(triggered, std::vector<std::int32_t>{2});

    Seconds(0.8f);
    EXPECT_EQ(combos->lastChainBlob.Get(), nullptr) << "the chain ends after 0.75 s";
    EXPECT_TRUE(combos->IsComboInProgress()) << "but a combo counts as in progress for 2 s";
    Seconds(0.2f);
    EXPECT_EQ(gain(a, d), 0);
    EXPECT_EQ(combos->chainLength, 1);
    EXPECT_EQ(triggered.size(), 1u);
    Seconds(2.1f);
    EXPECT_FALSE(combos->IsComboInProgress());
}

TEST_F(Combos, AMergeElsewhereLeavesTheChainAndAnAbsorbedChainBlobHandsItOn) {
    BuildField(true);
    BlobComputer* a = Make(1, -12);
    BlobComputer* b = Make(1, -9);
    BlobComputer* e = Make(1, 3);
    BlobComputer* f = Make(1, 6);
    BlobComputer* g = Make(2, 11);
    Merge(a, b);  // chain: a
    Merge(e, f);  // elsewhere
    EXPECT_EQ(combos->lastChainBlob.Get(), a);
    EXPECT_EQ(combos->chainLength, 1);
    Merge(g, a);  // the chain blob is absorbed: the chain goes on with g
    EXPECT_EQ(combos->lastChainBlob.Get(), g);
    EXPECT_EQ(combos->chainLength, 2);
    EXPECT_EQ(triggered, std::vector<std::int32_t>{2});
}

TEST_F(Combos, ChainsLongerThanTheTablePayItsLastEntry) {
    BuildField(true);
    BlobComputer* chain = Make(1, -12);
    std::vector<std::int32_t> gains;
    for (int i = 0; i < 7; ++i) {
        const int before = score->Score();
        Merge(chain, Make(chain->Size(), -8.0f + 3 * i));
        gains.push_back(score->Score() - before);
        t.Frames(6);
    }
    EXPECT_EQ(combos->chainLength, 7);
    EXPECT_EQ(gains, (std::vector<std::int32_t>{0, 10, 20, 40, 40, 40, 40}));
    EXPECT_EQ(triggered, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7}));
}

TEST_F(Combos, TheChainBlobIsPulledTowardItsPartner) {
    BuildField(true);
    EXPECT_GT(PullAfterMerge(), 0.8f) << "pulled toward the partner on its right";
    EXPECT_NE(combos->closestBlob.Get(), nullptr);
    EXPECT_TRUE(triggered.empty());
}

TEST_F(Combos, WithTheSwitchOffNothingIsPulledOrCounted) {
    BuildField(false);
    EXPECT_FALSE(combos->IsActive());
    EXPECT_LT(std::abs(PullAfterMerge()), 0.5f) << "only the merge itself shifts it";
    EXPECT_EQ(combos->chainLength, 0) << "no listener with the switch off";
    EXPECT_EQ(score->Score(), 0);
}
