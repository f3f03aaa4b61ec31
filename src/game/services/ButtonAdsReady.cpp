#include "game/services/ButtonAdsReady.h"

#include "engine/tween/Tweens.h"
#include "game/services/AdsName.h"
#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;

bool ButtonAdsReady::ShowAdsPlace() {
    const bool ready = RegionalAdsSdk::Current().IsReady(AdsPlace);
    GetNode().SetActive(ready);
    if (ready) RegionalAdsSdk::Current().CustomEvent("ad_video_ready", {{"ad_pos", AdsPlace}});
    return ready;
}

void ButtonAdsReady::OnEnable() {
    if (ShowAdsPlace() || AdsPlace != AdsName::sign_mfzs) return;
    // Hidden now, so not a routine of its own (those stop with it): a real-time call that
    // goes with this component.
    Tweens::DelayedCall(this, SIGN_RETRY_SECONDS, [this] { ShowAdsPlace(); });
}
