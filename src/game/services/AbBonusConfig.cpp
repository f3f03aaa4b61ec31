/*
 * Offers the four charge counts to a settings visitor, each under a key equal to its member's
 * name.
 */
#include "game/services/AbBonusConfig.h"

void AbBonusConfig::VisitFields(Hypercasual::Core::RemoteSettingsFields& f) {
    f.Field("ReshuffleInitCharges", ReshuffleInitCharges);
    f.Field("ReshuffleChargesPerRV", ReshuffleChargesPerRV);
    f.Field("RainbowInitCharges", RainbowInitCharges);
    f.Field("RainbowChargesPerRV", RainbowChargesPerRV);
}
