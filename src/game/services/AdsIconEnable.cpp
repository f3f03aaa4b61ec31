/*
 * Hides its node on enabling if a layout instance exists and disallows icons; without an instance
 * the icon stays.
 */
#include "game/services/AdsIconEnable.h"

#include "game/services/OriginAdsRect.h"

void AdsIconEnable::OnEnable() {
    const bool allowed = !OriginAdsRect::Instance || OriginAdsRect::Instance->IsAudioShowAds();
    if (!allowed) GetNode().SetActive(false);
}
