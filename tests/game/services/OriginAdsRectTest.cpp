/*
 * Checks where and when the layout opens native ad cards, and how it reads the regional SDK's
 * switches and channel. Calls go through the layout to the bound recording SDK, and the tests
 * compare its open cards and its list of calls. Whether a card is open is also held in statics,
 * which outlive a layout, so they are reset between cases. Tests that need other SDK options bind
 * a local SDK over the fixture's.
 */
#include "game/services/OriginAdsRect.h"

#include "game/services/AdsFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace blob;

namespace {

class AdsLayout : public AdsScene {
protected:
    AdsLayout() { layout = t.scene().CreateNode("OriginAdsRect")->AddComponent<OriginAdsRect>(); }
    OriginAdsRect* layout = nullptr;
};

}  // namespace

// The expected numbers for the first case: 1080 * 0.7 is 756, and 20 off each side leaves 716.
// Centred, x is (1080 - 716) / 2 = 182; with 20 below, y is 1920 - 716 - 20 = 1184. At 1080 by
// 2400 the rate reaches about 1.14, is clamped to 1, and gives 1040.
TEST_F(AdsLayout, TheNativeCardIsSizedFromTheScreenAndTheRate) {
    struct Case {
        Vector2 screen;
        float rate;
        bool shown;
        ScreenRect rect;
    } cases[] = {
        {{1080, 1920}, 0.7f, true, {182, 1184, 716, 716}},
        {{1440, 1920}, 0.7f, true, {362, 1184, 716, 716}},   // wider than 9:16: sized from h * 9/16
        {{1080, 2400}, 0.7f, true, {20, 1340, 1040, 1040}},  // taller: the rate grows, clamped to 1
        {{1080, 1920}, 0.1f, false, {}},                      // below 0.2: no card
        {{1080, 2160}, 0.15f, true, {}},                      // 0.15 + (2 - 16/9) is 0.37: a card
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        SCOPED_TRACE(c.rate);
        // An open card blocks the next one, so both the static flag and the SDK's card are cleared
        // before each case.
        OriginAdsRect::ResetStatics();
        sdk.Close("load_msg");
        layout->screenSizeOverride = c.screen;
        layout->ShowAds_Portrait("load_msg", c.rate);
        EXPECT_EQ(OriginAdsRect::IsLoadMsgOpened(), c.shown);
        const auto* card = sdk.FindCard("load_msg");
        ASSERT_EQ(card != nullptr, c.shown);
        if (!c.shown) continue;
        // A case without a rectangle checks only that a card is there and which window width it
        // was given.
        if (c.rect.width > 0) {
            EXPECT_EQ(card->rect, c.rect);
        }
        EXPECT_EQ(card->windowWidth, int(c.screen.x));
    }
}

// The second call is ignored although its rate differs. Hiding clears both the flag and the card,
// after which the same call opens a new one; the recorded calls add up over the test.
TEST_F(AdsLayout, AnOpenCardIsNotOpenedAgainUntilHidden) {
    layout->screenSizeOverride = {1080, 1920};
    layout->ShowAds_Portrait("load_msg", 0.7f);
    layout->ShowAds_Portrait("load_msg", 0.5f);
    EXPECT_EQ(Calls("OpenNative").size(), 1u);
    layout->HideAds("load_msg");
    EXPECT_FALSE(OriginAdsRect::IsLoadMsgOpened());
    EXPECT_EQ(sdk.FindCard("load_msg"), nullptr);
    layout->ShowAds_Portrait("load_msg", 0.5f);
    EXPECT_EQ(Calls("OpenNative").size(), 2u);
}

TEST_F(AdsLayout, ThePushVideoOpensOnceAtItsRectangleAndClosesWhenHidden) {
    Canvas* canvas = UiFactory::CreateCanvas(t.scene());
    RectTransform* push = UiFactory::CreateRect(canvas->NodePtr(), "PushItem");
    // Anchored and pivoted at the top left, the item lies 40 to the right and 100 down. UI y
    // points up and the SDK's rectangle counts down from the top, so -100 becomes 100.
    push->SetAnchors({0, 1}, {0, 1});
    push->SetPivot({0, 1});
    push->SetAnchoredPosition({40, -100});
    push->SetSizeDelta({200, 300});
    layout->pushItem = push;
    layout->PushVisible(true, true);
    layout->PushVisible(true, true);
    ASSERT_EQ(Calls("OpenNativeWhenReady").size(), 1u);
    ASSERT_NE(sdk.FindCard("mini_video"), nullptr);
    EXPECT_EQ(sdk.FindCard("mini_video")->rect, (ScreenRect{40, 100, 200, 300}));
    layout->PushVisible(false, false);
    EXPECT_EQ(sdk.FindCard("mini_video"), nullptr);
    sdk.SetAdFree(true);
    layout->PushVisible(true, false);
    EXPECT_EQ(Calls("OpenNativeWhenReady").size(), 1u) << "ad-free: the push video only closes";
}

// Each case waits 12 seconds of frames, well past the longest delay of 3. Where the switch is
// never read, the icons still show.
TEST_F(AdsLayout, TheVlogoSwitchDecidesTheAdIconsOnceItArrives) {
    struct Case {
        const char* value;
        double delay;
        bool shows;
        bool read;
    } cases[] = {{"0", 1.0, false, true}, {"1", 3.0, true, true}, {"", 0.0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RegionalSdkOptions o;
        if (*c.value) o.switches = {{"vlogo", c.value}};
        o.switchesDelaySeconds = c.delay;
        HeadlessRegionalAdsSdk local(o);
        RegionalAdsSdkBinding bind(local);
        // The fixture's pump makes way for one created after the local binding, and returns once
        // the case is done.
        t.scene().RemoveSystem(&pump);
        RegionalAdsSdkPump localPump;
        t.scene().AddSystem(&localPump);
        auto* l = t.scene().CreateNode("Layout")->AddComponent<OriginAdsRect>();
        t.Frames(12 * 60);
        EXPECT_EQ(l->IsAudioShowAds(), c.shows);
        EXPECT_EQ(l->isGetCustomerSwitch, c.read);
        // The scene holds only a pointer to the local pump, so it must be taken out before the
        // loop body ends and destroys it.
        t.scene().RemoveSystem(&localPump);
        t.scene().AddSystem(&pump);
        t.scene().DestroyImmediate(l->NodePtr());
    }
}

// The queries are static and read the bound SDK's channel, so no layout or frame is needed. A name
// need not equal the brand: vivo_cn answers to isVivo and xmyy to isXiaomi.
TEST_F(AdsLayout, ChannelsAreToldApartByTheirNames) {
    struct Case {
        const char* channel;
        bool oppo, vivo, xiaomi;
    } cases[] = {{"desktop", false, false, false}, {"oppo", true, false, false}, {"vivo_cn", false, true, false},
                 {"xiaomi", false, false, true}, {"xmyy", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        RegionalSdkOptions o;
        o.channel = c.channel;
        HeadlessRegionalAdsSdk local(o);
        RegionalAdsSdkBinding bind(local);
        EXPECT_EQ(OriginAdsRect::isOppo(), c.oppo);
        EXPECT_EQ(OriginAdsRect::isVivo(), c.vivo);
        EXPECT_EQ(OriginAdsRect::isXiaomi(), c.xiaomi);
    }
}
