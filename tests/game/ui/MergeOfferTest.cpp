/*
 * Checks which pair of equal blobs the merge button offers and how the pull that follows a
 * completed video ends. Spawned blobs raise the count event, the handler then picks a pair, makes
 * both twinkle and shows the button. GuidClick starts the pull, which ends either in a merge
 * through ordinary contacts or in a cancellation after 8 s. Tests call BuildField, then BuildRest,
 * and only then add blobs.
 */
#include "game/ui/UiViewHandler.h"

#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/BlobFieldFixture.h"
#include "game/blobs/BlobRenderer.h"
#include "game/blobs/RVBTN_MergeBigBlob.h"
#include "game/level/GameStateManager.h"

using namespace blob;

namespace {

// A wide field whose blobs never touch unless a test wants it, the merge offer and its
// button. Blobs join the field as the launcher's drops do, each raising the count event.
class MergeOffer : public BlobField {
protected:
    void BuildField(std::int32_t biggest, std::int32_t minSize) {
        SetRecords(biggest, minSize);
        SoftBodySceneOptions o;
        // The field reaches from -16 to 16, room for five blobs placed from -13.5 to 4.5.
        o.tubeHalfWidth = 16;
        o.tubeHeight = 20;
        o.merging = true;
        Build(o);
        Scene::BuildScope build(t.scene());
        state = t.scene().CreateNode("State")->AddComponent<GameStateManager>();
        Canvas* canvas = UiFactory::CreateCanvas(t.scene());
        Button* b = UiFactory::CreateButton(canvas->NodePtr(), "Merge", "Merge", Color::White());
        button = b->GetNode().AddComponent<RVBTN_MergeBigBlob>();
        offer = t.scene().CreateNode("UiViewHandler")->AddComponent<UiViewHandler>();
        offer->m_RvMergeButton = button;
        offer->m_ParticleAttractionForceRange = {3, 12};
    }
    // Kept apart from BuildField so that a test can add its own nodes, such as the wall, before
    // the first frame, which also leaves the button hidden.
    void BuildRest() { t.Frame(); }
    static void SetRecords(std::int32_t biggest, std::int32_t minSize) {
        AdConditionConfig ad;
        // These two limits drive the choice of pair; the other records go back to their defaults.
        ad.AmountOfBiggestBlobsToHighlight = biggest;
        ad.MinPlopFuseSizeForRV = minSize;
        RemoteConfigLoader::SetRecords(AbTestConfig{}, ad, AbBonusConfig{});
    }
    // Blobs side by side on the floor, 4.5 units apart.
    std::vector<BlobComputer*> Place(std::initializer_list<int> sizes, float x0 = -13.5f) {
        std::vector<BlobComputer*> out;
        float x = x0;
        for (int s : sizes) {
            out.push_back(Make(s, x));
            x += 4.5f;
        }
        return out;
    }
    BlobComputer* Make(int size, float x) {
        BlobComputer* b = Spawn(size, {x, 3});
        // Merging is off from the start, so equal blobs that happen to touch stay two. The pull
        // switches it on for its own pair.
        b->SetCanMerge(false);
        return b;
    }
    static bool Twinkles(const BlobComputer* b) { return b->GetComponent<BlobRenderer>()->IsTwinkling(); }
    bool Offered(const BlobComputer* a, const BlobComputer* b) const {
        // Either order counts as the same pair. An offer is complete only when both blobs twinkle
        // and the button is active.
        const bool pair = (offer->blobA == a && offer->blobB == b) || (offer->blobA == b && offer->blobB == a);
        return pair && Twinkles(a) && Twinkles(b) && button->GetNode().ActiveSelf();
    }
    // Adding a half rounds to the nearest frame, so 5.8 s gives 348 frames even if the product
    // falls just below that.
    void Seconds(float s) { t.Frames(static_cast<int>(s * 60 + 0.5f)); }

    GameStateManager* state = nullptr;
    RVBTN_MergeBigBlob* button = nullptr;
    UiViewHandler* offer = nullptr;
};

}  // namespace

TEST_F(MergeOffer, ThePairOfTheBiggestEqualSizesAtLeastTheMinimumIsOffered) {
    BuildField(2, 4);
    BuildRest();
    EXPECT_FALSE(button->GetNode().ActiveSelf()) << "hidden until there is a pair";
    // The 4s and the 5s both form pairs at the minimum of 4, and the bigger size wins: the blobs
    // at index 2 and 4.
    auto b = Place({4, 3, 5, 4, 5});
    EXPECT_TRUE(Offered(b[2], b[4]));
    EXPECT_FALSE(Twinkles(b[0]));
    EXPECT_FALSE(Twinkles(b[3]));

    // Too small for the minimum now: nothing new, and the offered pair stays while its
    // blobs are equal and in play.
    SetRecords(2, 6);
    // Changing the records raises no count event, so the handler is called by hand.
    offer->OnBlobsAmountChanged();
    EXPECT_TRUE(Offered(b[2], b[4]));
}

TEST_F(MergeOffer, NoPairAtTheMinimumMeansNoOffer) {
    BuildField(2, 6);
    BuildRest();
    auto b = Place({5, 5, 4, 4, 3});
    EXPECT_FALSE(button->GetNode().ActiveSelf());
    for (BlobComputer* x : b) EXPECT_FALSE(Twinkles(x));
}

TEST_F(MergeOffer, ABiggerPairTakesTheOfferOverAndTheOldOneStopsTwinkling) {
    BuildField(1, 4);
    BuildRest();
    auto fives = Place({5, 5});
    ASSERT_TRUE(Offered(fives[0], fives[1]));
    // Placed from x = 0, clear of the 5s at -13.5 and -9.
    auto sevens = Place({7, 7}, 0);
    EXPECT_TRUE(Offered(sevens[0], sevens[1]));
    EXPECT_FALSE(Twinkles(fives[0]));
    EXPECT_FALSE(Twinkles(fives[1]));

    // The same pair found in the other order is no new offer.
    std::swap(offer->blobA, offer->blobB);
    offer->OnBlobsAmountChanged();
    EXPECT_TRUE(Offered(sevens[0], sevens[1]));
}

TEST_F(MergeOffer, APullThatCannotMergeIsCancelledAfterEightSecondsAndEverythingIsRestored) {
    BuildField(1, 4);
    // A wall between the two halves of the field: the pair can never meet.
    Node* wall = t.scene().CreateNode("Barrier");
    // Centred at height 10 and 20 tall, the wall fills the tube from floor to top, so the pair
    // cannot pass over it.
    wall->SetPosition({0, 10, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 20});
    BuildRest();
    BlobComputer* a = Make(5, -6);
    BlobComputer* other = Make(2, -13);
    BlobComputer* b = Make(5, 6);
    t.Frames(60);
    ASSERT_TRUE(Offered(a, b));
    // Measured after a second of settling; about 12 units at the start, and the pull must take off
    // more than 1.
    const float gap0 = b->GetNode().Position().x - a->GetNode().Position().x;

    button->GuidClick();  // the completed-video path
    EXPECT_TRUE(offer->isMerging);
    EXPECT_TRUE(state->IsRVInProgress());
    EXPECT_FALSE(other->CanMerge());
    EXPECT_FALSE(button->GetNode().ActiveSelf());
    Seconds(2);
    EXPECT_TRUE(a->CanMerge());
    EXPECT_LT(b->GetNode().Position().x - a->GetNode().Position().x, gap0 - 1) << "pulled toward each other";
    // No other pair is offered during the pull.
    Place({7, 7}, 8);
    // Two 7s would normally take the offer from the 5s, but a running pull keeps its pair.
    EXPECT_EQ(offer->blobA == a || offer->blobA == b, true);

    // The two waits bracket the limit: 2 + 5.8 = 7.8 s is still pulling, and 0.4 s more makes 8.2
    // s.
    Seconds(5.8f);  // 7.8 s in
    EXPECT_TRUE(offer->isMerging);
    Seconds(0.4f);
    EXPECT_FALSE(offer->isMerging);
    EXPECT_FALSE(state->IsRVInProgress());
    EXPECT_TRUE(other->CanMerge());
    EXPECT_TRUE(a->IsConnectible());
    EXPECT_TRUE(b->IsConnectible());
    EXPECT_FALSE(Twinkles(a));
    // The offer is empty although two 7s lie in the field: ending the pull clears the pair, and no
    // new one has been chosen by this point.
    EXPECT_EQ(offer->blobA, nullptr);
}

TEST_F(MergeOffer, APulledPairMergesThroughTheContactsAndThePullEndsThen) {
    BuildField(1, 4);
    BuildRest();
    BlobComputer* a = Make(5, -7);
    BlobComputer* b = Make(5, 7);
    t.Frames(60);
    ASSERT_TRUE(Offered(a, b));
    const std::size_t before = Blobs().size();
    button->GuidClick();
    // The loop stops with the pull and never runs beyond the 8 s limit. The blob count below tells
    // a merge from a cancellation, which would leave both blobs.
    for (int i = 0; i < 8 * 60 && offer->isMerging; ++i) t.Frame();
    EXPECT_FALSE(offer->isMerging);
    EXPECT_EQ(Blobs().size(), before - 1) << "merged by the contact detection";
    EXPECT_EQ(offer->blobA, nullptr);
    EXPECT_FALSE(state->IsRVInProgress());
    const BlobComputer* kept = Blobs().front();
    // Two blobs of size 5 become one of size 6, and the survivor must not keep the twinkle of the
    // offer.
    EXPECT_EQ(kept->Size(), 6);
    EXPECT_FALSE(Twinkles(kept));
}
