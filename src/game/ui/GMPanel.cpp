/*
 * Toggles one node and switches advertising off, skipping the node or the ads rectangle when its
 * pointer is null.
 */
#include "game/ui/GMPanel.h"

#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdk.h"

void GMPanel::Display() {
    if (panel) panel->SetActive(true);
}

void GMPanel::Hide() {
    if (panel) panel->SetActive(false);
}

void GMPanel::RemoveAds() {
    if (OriginAdsRect* ads = OriginAdsRect::Instance) ads->PushVisible(false, true);
    blob::RegionalAdsSdk::Current().SetAdFree(true);
}
