/*
 * Places native advertisements on the screen and answers the back key, while the regional SDK does
 * the opening and closing. Start sets the flags and launches the routine that polls the icon
 * switch; OnEnable and OnDisable hold the back-key subscription. The static open flags are shared
 * with other classes: the quit screen reads isPushItemOpen before it hides the push video. Both
 * card methods open load_msg and set isLoadMsgOpened, which HideAds clears.
 */
#include "game/services/OriginAdsRect.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsName.h"
#include "game/services/QuitScreen.h"

using namespace blob;

namespace {
bool ChannelHas(std::string_view a, std::string_view b = {}) {
    // An empty b must be skipped, because searching for an empty text succeeds in every channel
    // name.
    const std::string channel = RegionalAdsSdk::Current().ChannelName();
    return channel.find(a) != std::string::npos || (!b.empty() && channel.find(b) != std::string::npos);
}
}  // namespace

void OriginAdsRect::OnCreate() { Instance = this; }

void OriginAdsRect::OnDestroy() {
    // A newer instance may have taken over already, and its pointer must survive the older one's
    // destruction.
    if (Instance == this) Instance = nullptr;
}

void OriginAdsRect::OnEnable() {
    // The token test prevents a second subscription. The handler captures this, so OnDisable has
    // to remove it.
    if (App::Exists() && !backToken) backToken = App::Get().OnBackKey.Add([this] { OnBackKey(); });
}

void OriginAdsRect::OnDisable() {
    if (App::Exists() && backToken) App::Get().OnBackKey.Remove(backToken);
    backToken = 0;
}

void OriginAdsRect::Start() {
    // Test builds are the development builds here, or any run in ad-free mode.
    RegionalAdsSdk& sdk = RegionalAdsSdk::Current();
    AdsName::isTest = (App::Exists() && App::Get().IsDevBuild()) || sdk.AdFree();
#ifdef __ANDROID__
    Log::SetEnabled(AdsName::isTest);
#endif
    isAudioShowAds = true;
    StartRoutine(CheckAdsIcon());
}

Routine OriginAdsRect::CheckAdsIcon() {
    co_await WaitRealtime(VLOGO_FIRST_WAIT);
    // Asks about 0.5, 2, 3.5, 5, 6.5 and 8 s after the start, and an empty value counts as no
    // answer yet. If all six stay empty, icons remain as Start left them: allowed.
    for (int i = 0; i < VLOGO_TRIES; ++i) {
        const std::string value = RegionalAdsSdk::Current().CustomSwitch("vlogo");
        if (!value.empty()) {
            isGetCustomerSwitch = true;
            isAudioShowAds = value == "1";
            co_return;
        }
        if (i + 1 < VLOGO_TRIES) co_await WaitRealtime(VLOGO_RETRY_SECONDS);
    }
}

Vector2 OriginAdsRect::ScreenPixels() const {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    if (App::Exists()) {
        const Vector2 s = App::Get().GetPlatform().DrawableSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
}

void OriginAdsRect::ShowAds_Portrait(std::string_view, float rate) {
    if (isLoadMsgOpened) return;
    const Vector2 screen = ScreenPixels();
    const int screenW = static_cast<int>(screen.x), screenH = static_cast<int>(screen.y);
    // Only the base for the card's size may shrink; screenW keeps the true width for centring and
    // for the SDK. At 1200 x 1600, w becomes 900 and a rate of 0.7 gives a 590 px card at x 305.
    int w = screenW;
    const int h = screenH;
    const float b = static_cast<float>(h) / static_cast<float>(w);
    // A screen wider than 9:16 sizes the card from the 9:16 part of it.
    if (b < screenRate169) w = static_cast<int>(std::lround(static_cast<float>(h) / screenRate169));
    // A taller screen has room for a larger card.
    if (rate < 1 && b > screenRate169) rate += b - screenRate169;
    // The bonus for a tall screen can exceed 1: at 1080 x 2400 a rate of 0.7 grows by 0.44 and is
    // cut to 1, giving a 1040 px card.
    const float r = std::clamp(rate, 0.0f, 1.0f);
    if (r < 0.2f) return;
    // The card is a square, 40 px narrower than its share of the width and 20 px above the bottom
    // edge. At 1080 x 1920 and 0.7: s = 756 - 40 = 716, x = 182, y = 1184.
    const int s = static_cast<int>(std::floor(r * static_cast<float>(w) - 40.0f));
    RegionalAdsSdk::Current().OpenNative(AdsName::load_msg, s, s, (screenW - s) / 2, h - s - 20, screenW, screenH);
    isLoadMsgOpened = true;
}

ScreenRect OriginAdsRect::ToScreenRect(const RectTransform& rect) {
    const UiFrame f = rect.CanvasFrame();
    const Canvas* canvas = rect.GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const float screenH = canvas ? canvas->ScreenSize().y : Canvas::REFERENCE_HEIGHT;
    const Vector2 lo = f.CanvasMin() * scale, hi = f.CanvasMax() * scale;
    // Canvas y grows upward and the SDK's downward, so the upper edge hi.y yields the top. At
    // scale 1 and height 1920, edges at 200 and 500 give top 1420, height 300.
    return {static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(screenH - hi.y)),
            static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y))};
}

void OriginAdsRect::ShowAds4_3(std::string_view) {
    if (!realTrans) return;
    RegionalAdsSdk::Current().OpenNative(ToScreenRect(*realTrans), AdsName::load_msg);
    isLoadMsgOpened = true;
}

void OriginAdsRect::HideAds(std::string_view adName) {
    RegionalAdsSdk::Current().Close(adName);
    // Until this is cleared, ShowAds_Portrait returns without opening a card.
    isLoadMsgOpened = false;
}

void OriginAdsRect::PushVisible(bool visible, bool isShowDiaPanle) {
    if (visible == isPushItemOpen) return;
    // The notice panel that covers the gap is not part of this game yet.
    if (!visible && isShowDiaPanle) Log::Info("push video hidden");
    // Records what was asked for, not what is on screen: it turns true in ad-free mode too, where
    // the placement is closed instead.
    isPushItemOpen = visible;
    RegionalAdsSdk& sdk = RegionalAdsSdk::Current();
    if (!visible || sdk.AdFree()) {
        sdk.Close(AdsName::mini_video);
        return;
    }
    if (pushItem) sdk.OpenNativeWhenReady(ToScreenRect(*pushItem), AdsName::mini_video);
}

void OriginAdsRect::TjAdReadyPos(std::string_view place) {
    RegionalAdsSdk::Current().CustomEvent("ad_video_ready", {{"ad_pos", place}});
}

void OriginAdsRect::OpenPlaqueAds(std::string_view name, std::int32_t count) {
    RegionalAdsSdk& sdk = RegionalAdsSdk::Current();
    if (sdk.IsDue(name, count)) sdk.Open(name);
}

void OriginAdsRect::OnBackKey() {
    RegionalAdsSdk& sdk = RegionalAdsSdk::Current();
    // The SDK comes first; once it takes the key, neither the quit screen nor the exit dialog
    // reacts.
    if (sdk.TakeBackKey()) return;
    if (quitScreen && quitScreen->isShow) {  // back on "leave the game?" means stay, as on a phone
        quitScreen->OnStay();
        return;
    }
    if (sdk.ExitDialogOffered()) {
        sdk.OpenExitDialog();
        return;
    }
    if (quitScreen) quitScreen->OpenPanel();
}

bool OriginAdsRect::isOppo() { return ChannelHas("oppo"); }
bool OriginAdsRect::isVivo() { return ChannelHas("vivo"); }
bool OriginAdsRect::isXiaomi() { return ChannelHas("xiaomi", "xmyy"); }

void OriginAdsRect::ResetStatics() {
    isLoadMsgOpened = false;
    isPushItemOpen = false;
}
