/*
 * Holds the values that decide when advertisements appear, usable as they stand until a visitor
 * goes through them.
 */
#pragma once
// Advertisement conditions of the remote A/B test, with their defaults.
#include <cstdint>
#include <vector>

#include "ports/RemoteSettingsClass.h"

class AdConditionConfig : public Hypercasual::Core::RemoteSettingsClass {
public:
    std::int32_t MaxBlobsDroppedBetweenFS = 10;
    bool ShowCrossPromotion = false;
    bool ShowBannerAtStart = false;
    bool ShowFSBeforeWinScreen = false;
    bool ShowFSAfterBlobDrop = true;
    std::int32_t MinPlopFuseSizeForRV = 5;
    std::int32_t AmountOfBiggestBlobsToHighlight = 6;
    bool ActiveAdFrequencyByDay = false;
    // The first entry is for day 1: day 2 gives 50, and day 4 and later give 30.
    // AdFrequencyAlterator ignores the list while the switch above is off.
    std::vector<std::int32_t> AdFrequencyByDay{60, 50, 40, 30};

    std::string_view RemoteSettingsName() const override { return "AdConditionConfig"; }
    void VisitFields(Hypercasual::Core::RemoteSettingsFields& f) override;
};
