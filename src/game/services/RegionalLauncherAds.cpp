/*
 * Answers the launcher's advertising questions from the regional SDK and the layout's channel
 * test, keeping no state of its own.
 */
#include "game/services/RegionalLauncherAds.h"

#include "engine/core/Log.h"
#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdk.h"

bool RegionalLauncherAds::IsOppo() const { return OriginAdsRect::isOppo(); }

bool RegionalLauncherAds::IsDue(std::string_view placement, std::int32_t dropCount) {
    return blob::RegionalAdsSdk::Current().IsDue(placement, dropCount);
}

void RegionalLauncherAds::Open(std::string_view placement) { blob::RegionalAdsSdk::Current().Open(placement); }

// The accept callback is not called, so a caller must not wait for it.
void RegionalLauncherAds::ShowGoalPanel(const std::string& text, std::int32_t panelType, std::function<void()>) {
    blob::Log::Info("goal offer of {} (panel type {}) not shown: no goal panel in this build", text, panelType);
}

bool RegionalLauncherAds::ConsumeDoubleSizeFlag() { return false; }

RegionalLauncherAds& RegionalLauncherAds::Shared() {
    // Built on the first call and kept until the program ends, so the reference can be held.
    static RegionalLauncherAds ads;
    return ads;
}
