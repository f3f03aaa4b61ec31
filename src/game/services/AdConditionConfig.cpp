/*
 * Passes each advertisement condition to a settings visitor under the name of its member.
 */
#include "game/services/AdConditionConfig.h"

void AdConditionConfig::VisitFields(Hypercasual::Core::RemoteSettingsFields& f) {
    f.Field("MaxBlobsDroppedBetweenFS", MaxBlobsDroppedBetweenFS);
    f.Field("ShowCrossPromotion", ShowCrossPromotion);
    f.Field("ShowBannerAtStart", ShowBannerAtStart);
    f.Field("ShowFSBeforeWinScreen", ShowFSBeforeWinScreen);
    f.Field("ShowFSAfterBlobDrop", ShowFSAfterBlobDrop);
    f.Field("MinPlopFuseSizeForRV", MinPlopFuseSizeForRV);
    f.Field("AmountOfBiggestBlobsToHighlight", AmountOfBiggestBlobsToHighlight);
    f.Field("ActiveAdFrequencyByDay", ActiveAdFrequencyByDay);
    // The order of this list matters: AdFrequencyAlterator picks an entry by its position, counted
    // in days of play.
    f.Field("AdFrequencyByDay", AdFrequencyByDay);
}
