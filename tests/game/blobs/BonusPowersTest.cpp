/*
 * Plays the three bonus powers end to end on a simulated field: a test builds the field, makes a
 * button joined to one power, presses it, steps frames and checks the charges, the stored count,
 * the button's look and the launcher. BuildField has to run before MakeButton, because the buttons
 * hang on the canvas it creates. Init settles the charges from the store, so a test that needs a
 * certain stock writes the keys before calling it. Time moves with stepped frames, 60 to the
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/BlobFieldFixture.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/BonusButton.h"
#include "game/blobs/MultiplyBlobRV.h"
#include "game/blobs/RainbowRV.h"
#include "game/blobs/ReshuffleRV.h"
#include "game/level/GameStateManager.h"
#include "game/services/TjDataManager.h"
#include "meta/TimeManager.h"
#include "meta/Toast.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

using namespace blob;

namespace {

// A blob field with a launcher at its top, a camera on it, the regional SDK pumped each
// frame, and bonus buttons made the way the playing screen has them.
class BonusPowers : public BlobField {
protected:
    // The mode has to arrive through the constructor, because sdk is built from it in the
    // initializer list. The session is reset here and again in the destructor, so day counting in
    // one test does not carry over into the next.
    explicit BonusPowers(AdsMode mode = AdsMode::Ready) : sdk(Options(mode)), binding(sdk) {
        t.scene().AddSystem(&pump);
        TimeManager::ResetSession();
    }
    ~BonusPowers() override {
        // The pump is a member of this class, while the scene outlives it; left registered, it
        // would leave the scene with a dangling pointer.
        t.scene().RemoveSystem(&pump);
        TimeManager::ResetSession();
    }
    static RegionalSdkOptions Options(AdsMode mode) {
        RegionalSdkOptions o;
        o.mode = mode;
        return o;
    }

    // The config records are set before anything is built, so the bonuses made later see the given
    // charges per video.
    void BuildField(AbBonusConfig bonus = {}) {
        RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, bonus);
        SoftBodySceneOptions o;
        o.tubeHalfWidth = 9;
        o.tubeHeight = 24;
        Build(o);
        // Stays open to the end of the method, so the launcher gets its templates and aim line
        // while the scene is still being built.
        Scene::BuildScope build(t.scene());
        Node* cam = t.scene().CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 12, -30});
        cam->AddComponent<Camera>()->SetFieldOfView(50);
        t.scene().CreateNode("State")->AddComponent<GameStateManager>();
        Node* s = t.scene().CreateNode("BlobSpawner");
        s->SetPosition({0, 21, 0});
        Node* aim = t.scene().CreateNode("AimLine", s);
        spawner = s->AddComponent<BlobSpawner>();
        spawner->blobTemplate = &BlobTemplates::Blob();
        spawner->rainbowBlobTemplate = &BlobTemplates::RainbowBlob();
        spawner->aimLine = aim->AddComponent<LineRenderer>();
        // Keeps the launched blob at step 1, the known start that the multiply test counts from.
        spawner->blobMaxSize = 1;
        canvas = UiFactory::CreateCanvas(t.scene())->NodePtr();
    }
    // Joins a button to a power of type T on a child node and hands that power back through bonus.
    // Init is left to the caller, who may first want to change the store or let a frame pass.
    template <class T>
    BonusButton* MakeButton(const char* placement, T** bonus) {
        Button* b = UiFactory::CreateButton(canvas, "Bonus", "", Color::White());
        auto* button = b->GetNode().AddComponent<BonusButton>();
        button->rewardedType = placement;
        button->m_amountText = UiFactory::CreateText(b->NodePtr(), "Amount", "", 30);
        button->m_rvIcon = t.scene().CreateNode("Video", b->NodePtr());
        *bonus = t.scene().CreateNode("Bonus", b->NodePtr())->AddComponent<T>();
        return button;
    }
    // A press on the button, then the video watched to its end when one opens.
    void PressAndWatch(BonusButton* button) {
        button->GetComponent<Button>()->Click();
        // 200 frames are about 3.33 s, 20 frames more than the 180 the countdown needs.
        t.Frames(200);  // the 3 s countdown
        if (sdk.Shown()) sdk.DismissShown();
        t.Frames(2);
    }
    // Adding 0.5 rounds to the nearest frame; a bare cast could turn a product just under 126 into
    // 125 for 2.1 s.
    void Seconds(float s) { t.Frames(static_cast<int>(s * 60 + 0.5f)); }

    // The order of these members matters: sdk must exist before binding takes it, and must still
    // be alive when binding is destroyed.
    HeadlessRegionalAdsSdk sdk;
    RegionalAdsSdkBinding binding;
    RegionalAdsSdkPump pump;
    BlobSpawner* spawner = nullptr;
    Node* canvas = nullptr;
};

// With no video on offer, a press on an empty stock has nothing to fall back on.
class BonusPowersWithoutAds : public BonusPowers {
protected:
    BonusPowersWithoutAds() : BonusPowers(AdsMode::None) {}
};

}  // namespace

TEST_F(BonusPowers, FirstStartShowsTwoChargesAndMultiplyShowsTheVideoSign) {
    BuildField();
    RainbowRV* rainbow = nullptr;
    ReshuffleRV* reshuffle = nullptr;
    MultiplyBlobRV* multiply = nullptr;
    BonusButton* buttons[] = {MakeButton("upgrade_dj_mfzs", &rainbow), MakeButton("dj_mfzs", &reshuffle),
                              MakeButton(MultiplyBlobRV::PLACEMENT, &multiply)};
    t.Frame();
    for (BonusButton* b : buttons) b->Init();
    EXPECT_EQ(buttons[0]->m_amountText->GetText(), "2");
    EXPECT_EQ(buttons[1]->m_amountText->GetText(), "2");
    // Number and video sign exclude each other: a button with charges shows the number, one
    // without shows the sign.
    EXPECT_TRUE(buttons[0]->m_amountText->GetNode().ActiveSelf());
    EXPECT_FALSE(buttons[0]->m_rvIcon->ActiveSelf());
    EXPECT_FALSE(buttons[2]->m_amountText->GetNode().ActiveSelf());
    EXPECT_TRUE(buttons[2]->m_rvIcon->ActiveSelf());
}

TEST_F(BonusPowers, AnEmptyReshuffleWatchedWithThreeChargesPerVideoLeavesTwoAndStarts) {
    AbBonusConfig bonus;
    bonus.ReshuffleChargesPerRV = 3;
    BuildField(bonus);
    // A stored 0 means a used-up stock. With no key at all this would count as a first start and
    // give two charges.
    t.store().SetInt(ReshuffleRV::PREF_KEY, 0);
    t.store().SetInt(TimeManager::SESSION_DAY_KEY, TimeManager::Today());
    t.store().SetInt(TimeManager::DAILY_SESSION_COUNT_KEY, 1);  // not the day's first game
    ReshuffleRV* reshuffle = nullptr;
    BonusButton* button = MakeButton("dj_mfzs", &reshuffle);
    t.Frame();
    button->Init();
    ASSERT_EQ(reshuffle->ChargesCount(), 0);
    EXPECT_TRUE(button->m_rvIcon->ActiveSelf());
    TjDataManager::ResetLevelItems();

    PressAndWatch(button);
    EXPECT_EQ(TjDataManager::level_items_us, "0,1");
    EXPECT_EQ(TjDataManager::level_items_vs, "1");
    // 0 charges + 3 for the video - 1 spent by the start = 2, and the store must agree with the
    // component.
    EXPECT_EQ(reshuffle->ChargesCount(), 2);
    EXPECT_EQ(Prefs::GetInt(ReshuffleRV::PREF_KEY, -1), 2);
    EXPECT_EQ(button->m_amountText->GetText(), "2");
    EXPECT_TRUE(button->m_amountText->GetNode().ActiveSelf());
    EXPECT_TRUE(reshuffle->isInProgress);
    EXPECT_FALSE(spawner->CanSpawn());
    EXPECT_TRUE(GameStateManager::Instance()->IsRVInProgress());

    // 126 frames outlast the whole reshuffle; afterwards the launcher must be free again.
    Seconds(2.1f);  // whirl and fall
    EXPECT_FALSE(reshuffle->isInProgress);
    EXPECT_TRUE(spawner->CanSpawn());
    EXPECT_FALSE(GameStateManager::Instance()->IsRVInProgress());
}

TEST_F(BonusPowers, TheDaysFirstGameGrantsAnEmptyStockOneChargeAndALaterGameNone) {
    BuildField();
    t.store().SetInt(RainbowRV::PREF_KEY, 0);
    RainbowRV* rainbow = nullptr;
    BonusButton* button = MakeButton("upgrade_dj_mfzs", &rainbow);
    t.Frame();
    button->Init();
    EXPECT_EQ(rainbow->ChargesCount(), 1);
    // The default of -1 tells a missing key apart from a stored count.
    EXPECT_EQ(Prefs::GetInt(RainbowRV::PREF_KEY, -1), 1);

    TimeManager::ResetSession();  // the next launch, the same day
    // The first Init stored a granted charge; without this reset the count would be 1 even though
    // nothing new was granted.
    t.store().SetInt(RainbowRV::PREF_KEY, 0);
    rainbow->Init();
    EXPECT_EQ(TimeManager::DailySessionCount(), 2);
    EXPECT_EQ(rainbow->ChargesCount(), 0);
}

TEST_F(BonusPowers, RainbowComesFromThePoolAndARainbowHeldRefusesAnother) {
    BuildField();
    RainbowRV* rainbow = nullptr;
    BonusButton* button = MakeButton("upgrade_dj_mfzs", &rainbow);
    t.Frames(2);  // the launcher loads
    button->Init();
    ASSERT_NE(spawner->CurrentBlob(), nullptr);

    button->GetComponent<Button>()->Click();
    // Read again after the press, since the blob held before it need not be the one held now.
    BlobComputer* held = spawner->CurrentBlob();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->IsRainbowBlob());
    EXPECT_NE(held->GetComponent<PooledInstance>(), nullptr) << "lent by the pool, so it goes back to it";
    EXPECT_EQ(rainbow->ChargesCount(), 1);
    EXPECT_FALSE(rainbow->CanActivate());

    // One charge is still left, so the refusal comes from the held rainbow and not from an empty
    // stock.
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(rainbow->ChargesCount(), 1) << "refused while a rainbow is held";
    EXPECT_EQ(spawner->CurrentBlob(), held);
}

TEST_F(BonusPowers, MultiplyTurnsAHeldStepThreeIntoStepFiveInItsColour) {
    BuildField();
    MultiplyBlobRV* multiply = nullptr;
    BonusButton* button = MakeButton(MultiplyBlobRV::PLACEMENT, &multiply);
    button->Init();
    t.Frames(2);  // the launcher loads a step-1 blob
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    // Step 1 raised by 2 gives step 3; the multiply bonus then adds 2 more to reach 5.
    spawner->UpgradeSpawnedBlob(2);
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    ASSERT_EQ(spawner->CurrentBlob()->Size(), 3);
    ASSERT_TRUE(multiply->IsShown()) << "a video is ready and the held blob is no rainbow";

    PressAndWatch(button);
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    EXPECT_EQ(spawner->CurrentBlob()->Size(), 5);
    EXPECT_EQ(multiply->ChargesCount(), 0) << "the granted charge is spent at once";
    EXPECT_FALSE(multiply->IsShown());
    const Color tint = spawner->aimLine->StartColor();
    // The colour index counts from 0, so step 5 has index 4.
    const Color five = BlobColorUtility::Instance()->GetAssociatedColor(4);
    EXPECT_NEAR(tint.r, five.r, 1e-5f);
    EXPECT_NEAR(tint.g, five.g, 1e-5f);
    EXPECT_NEAR(tint.b, five.b, 1e-5f);
}

TEST_F(BonusPowersWithoutAds, APressWithoutChargesAndWithoutAVideoShowsTheToastAndChangesNothing) {
    BuildField();
    t.store().SetInt(ReshuffleRV::PREF_KEY, 0);
    t.store().SetInt(TimeManager::SESSION_DAY_KEY, TimeManager::Today());
    // Sessions already counted today rule out the daily free charge, so the stock stays at 0.
    t.store().SetInt(TimeManager::DAILY_SESSION_COUNT_KEY, 3);
    ReshuffleRV* reshuffle = nullptr;
    BonusButton* button = MakeButton("dj_mfzs", &reshuffle);
    t.Frame();
    button->Init();
    button->GetComponent<Button>()->Click();
    t.Frame();
    ASSERT_NE(Toast::Current(), nullptr);
    EXPECT_EQ(Toast::Current()->Text(), "广告未加载");
    EXPECT_EQ(reshuffle->ChargesCount(), 0);
    EXPECT_FALSE(reshuffle->isInProgress);
    EXPECT_EQ(sdk.Shown(), nullptr);
}

TEST_F(BonusPowers, ReshuffleWhirlsClockwiseAboutThePointThirtyPercentUpTheScreen) {
    BuildField();
    ReshuffleRV* reshuffle = nullptr;
    BonusButton* button = MakeButton("dj_mfzs", &reshuffle);
    t.Frame();
    button->Init();
    const Camera* cam = Camera::Main();
    Vector3 expected;
    // Screen y counts up from the bottom edge, so 0.3 lies below the middle; the point is then
    // projected onto the plane z = 0.
    ASSERT_TRUE(cam->ScreenToPlane({cam->PixelSize().x * 0.5f, cam->PixelSize().y * 0.3f}, 0, expected));
    const Vector3 c = reshuffle->WhirlCenter();
    EXPECT_NEAR(c.x, expected.x, 1e-3f);
    EXPECT_NEAR(c.y, expected.y, 1e-3f);
    EXPECT_LT(c.y, cam->GetNode().Position().y) << "below the middle of the screen";

    // Blobs at rest right and left of the centre, at its height.
    BlobComputer* right = Spawn(2, {c.x + 5, 3});
    BlobComputer* left = Spawn(2, {c.x - 5, 3});
    // 1.5 s to settle, so that the movement measured below comes from the whirl and not from the
    // drop.
    t.Frames(90);
    const Vector3 r0 = right->GetNode().Position(), l0 = left->GetNode().Position();
    // The untouched store gives two charges, so the press starts the reshuffle at once, with no
    // video to wait for.
    button->GetComponent<Button>()->Click();
    ASSERT_TRUE(reshuffle->isInProgress);
    t.Frames(12);
    const Vector3 r1 = right->GetNode().Position(), l1 = left->GetNode().Position();
    // Clockwise with y up: the right one goes down (it cannot, on the floor: it moves
    // in), the left one goes up; both toward the centre.
    EXPECT_GT(l1.y - l0.y, 0.3f) << "the left blob rises";
    EXPECT_LT(r1.y - r0.y, l1.y - l0.y);
    EXPECT_LT(std::abs(r1.x - c.x), std::abs(r0.x - c.x));
    EXPECT_LT(std::abs(l1.x - c.x), std::abs(l0.x - c.x));
    // Around the centre: the summed angular momentum of the particles is clockwise.
    float spin = 0;
    for (BlobComputer* b : {right, left})
        for (BlobParticle* p : b->BlobParticles()) {
            const Vector2 d = p->Position() - Vector2(c.x, c.y), v = p->Rigidbody()->Velocity();
            // The z part of the cross product of offset and velocity, negative for clockwise. A
            // particle at offset (5, 0) moving at (0, -2) adds 5 * -2 - 0 * 0 = -10.
            spin += d.x * v.y - d.y * v.x;
        }
    EXPECT_LT(spin, 0) << "clockwise";
    EXPECT_FALSE(left->IsConnectible()) << "no wall sticking during the reshuffle";
    Seconds(2.1f);
    EXPECT_TRUE(left->IsConnectible());
}
