/*
 * Checks what the back key leads to: the quit question, the exit dialog of a payment service, or
 * the closing of an open advertisement. The fixture puts a quit screen and the advertisement
 * layout into one ads scene and runs a frame before the test body. Tests then raise the app's back
 * key event or call OpenPanel, and read the outcome from the screen's flags, the global time scale
 * and the cards and calls kept by the headless SDK.
 */
#include "game/services/QuitScreen.h"

#include "game/services/AdsFixture.h"

#include "engine/app/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

using namespace blob;

namespace {

class Quitting : public AdsScene {
protected:
    explicit Quitting(RegionalSdkOptions o = {}) : AdsScene(o) {
        Canvas* canvas = UiFactory::CreateCanvas(t.scene());
        layout = t.scene().CreateNode("OriginAdsRect")->AddComponent<OriginAdsRect>();
        // One screen is shared: the layout and the test hold the same pointer, so the layout node
        // has to exist before this line.
        layout->quitScreen = screen = QuitScreen::Create(canvas->NodePtr());
        t.Frame();
    }
    OriginAdsRect* layout = nullptr;
    QuitScreen* screen = nullptr;
};

class QuittingWithExitDialog : public Quitting {
protected:
    // Static, because it runs as an argument to the base constructor, before this fixture's own
    // part exists.
    static RegionalSdkOptions WithDialog() {
        RegionalSdkOptions o;
        o.exitDialog = true;
        return o;
    }
    QuittingWithExitDialog() : Quitting(WithDialog()) {}
};

}  // namespace

TEST_F(Quitting, TheBackKeyPausesTheGameAndStayRestoresTheExactTimeScale) {
    // A scale other than 1, so that a screen which merely set the time back to 1 would fail the
    // last checks.
    Time::SetTimeScale(0.35f);
    App::Get().OnBackKey.Raise();
    EXPECT_TRUE(screen->isShow);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_NE(sdk.FindCard("load_msg"), nullptr) << "the native card under the question";
    ASSERT_NE(sdk.Shown(), nullptr);
    EXPECT_EQ(sdk.Shown()->placement, "exit_game");
    App::Get().OnBackKey.Raise();  // pressed again while shown: nothing more
    EXPECT_EQ(Calls("Open").size(), 1u);

    sdk.DismissShown();
    screen->btn_stay->Click();
    EXPECT_FALSE(screen->isShow);
    EXPECT_EQ(Time::TimeScale(), 0.35f);
    EXPECT_EQ(sdk.FindCard("load_msg"), nullptr);
    EXPECT_FALSE(App::Get().QuitRequested());
}

TEST_F(Quitting, ThePushVideoHiddenByTheQuitScreenComesBackAndSureQuits) {
    layout->pushItem = UiFactory::CreateRect(screen->NodePtr(), "Push");
    // The push video is put up first so that opening the panel has something to hide. needOpenPush
    // remembers that, and closing brings the card back.
    layout->PushVisible(true, false);
    screen->OpenPanel();
    EXPECT_TRUE(screen->needOpenPush);
    EXPECT_EQ(sdk.FindCard("mini_video"), nullptr);
    screen->btn_close->Click();
    EXPECT_NE(sdk.FindCard("mini_video"), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1);

    screen->OpenPanel();
    screen->btn_sure->Click();
    EXPECT_TRUE(App::Get().QuitRequested());
}

TEST_F(QuittingWithExitDialog, APaymentServiceWithItsOwnExitDialogShowsThatInstead) {
    App::Get().OnBackKey.Raise();
    EXPECT_TRUE(sdk.ExitDialogOpen());
    EXPECT_FALSE(screen->isShow);
    EXPECT_EQ(Time::TimeScale(), 1);
    App::Get().OnBackKey.Raise();  // back again: stay, and no dialog opens over it
    EXPECT_FALSE(sdk.ExitDialogOpen());
    EXPECT_FALSE(screen->isShow);
}

TEST_F(Quitting, BackOverAFullScreenAdvertisementClosesItInsteadOfAskingToQuit) {
    sdk.Open("level_up");
    // The advertisement uses up this press although it cannot close yet, so the question stays
    // away until a press after it has gone.
    App::Get().OnBackKey.Raise();
    EXPECT_FALSE(screen->isShow);
    EXPECT_NE(sdk.Shown(), nullptr) << "its countdown still runs";
    sdk.DismissShown();
    App::Get().OnBackKey.Raise();
    EXPECT_TRUE(screen->isShow);
}
