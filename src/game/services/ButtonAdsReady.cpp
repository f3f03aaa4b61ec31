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
    // Hidden now, so not a routine of its own: a real-time call that checks it still exists.
    Weak<ButtonAdsReady> self(this);
    Tweens::DelayedCall(this, SIGN_RETRY_SECONDS, [self] {
        if (ButtonAdsReady* b = self.Get()) b->ShowAdsPlace();
    });
}
