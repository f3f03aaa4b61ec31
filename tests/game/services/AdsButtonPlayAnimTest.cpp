/*
 * Steps frames to check which of two bonus buttons pulses while no blobs merge, and that a merge
 * puts both back to rest. The component is driven by elapsed time and by the field's merge event,
 * and the tests read only the animators' state names.
 */
#include "game/services/AdsButtonPlayAnim.h"

#include <gtest/gtest.h>

#include "game/blobs/BlobManager.h"
#include "game/services/PulseAnimator.h"
#include "support/TestApp.h"

using namespace blob;

namespace {

class BonusPulse : public ::testing::Test {
protected:
    void SetUp() override {
        field = t.scene().CreateNode("BlobManager")->AddComponent<BlobManager>();
        a = t.scene().CreateNode("Rainbow")->AddComponent<PulseAnimator>();
        b = t.scene().CreateNode("Reshuffle")->AddComponent<PulseAnimator>();
        Node* n = t.scene().CreateNode("Pulse");
        // The node stays inactive until both animators are assigned, so the component is first
        // enabled with its references in place.
        n->SetActive(false);
        pulse = n->AddComponent<AdsButtonPlayAnim>();
        pulse->animator1 = a;
        pulse->animator2 = b;
        n->SetActive(true);
    }
    // Adding 0.5 rounds to the nearest frame: 14.9 s is 894 frames, even if the float product
    // falls just below.
    void Seconds(float s) { t.Frames(static_cast<int>(s * 60 + 0.5f)); }
    std::pair<std::string, std::string> States() const { return {a->State(), b->State()}; }

    test::TestApp t;
    BlobManager* field = nullptr;
    PulseAnimator *a = nullptr, *b = nullptr;
    AdsButtonPlayAnim* pulse = nullptr;
};

const std::pair<std::string, std::string> NONE{"Idle", "Idle"}, FIRST{"Pulse", "Idle"}, SECOND{"Idle", "Pulse"};

}  // namespace

// The steps add up to 14.9, 15.1, 24.9 and 25.1 s, a tenth of a second either side of each
// threshold.
TEST_F(BonusPulse, WithoutAMergeTheFirstButtonPulsesFromFifteenSecondsAndTheSecondFromTwentyFive) {
    Seconds(14.9f);
    EXPECT_EQ(States(), NONE);
    Seconds(0.2f);
    EXPECT_EQ(States(), FIRST);
    Seconds(9.8f);
    EXPECT_EQ(States(), FIRST);
    Seconds(0.2f);
    EXPECT_EQ(States(), SECOND);
}

TEST_F(BonusPulse, AMergeRestsBothAndStartsTheCountAgain) {
    Seconds(26);
    ASSERT_EQ(States(), SECOND);
    field->OnBlobsMerged_PlayAnim().Raise();
    EXPECT_EQ(States(), NONE);
    Seconds(14.9f);
    EXPECT_EQ(States(), NONE);
    Seconds(0.2f);
    EXPECT_EQ(States(), FIRST);
    // Deactivating the node must end its subscription, so this merge leaves the first button
    // pulsing.
    pulse->GetNode().SetActive(false);
    field->OnBlobsMerged_PlayAnim().Raise();  // no longer listening
    EXPECT_EQ(States(), FIRST);
}
