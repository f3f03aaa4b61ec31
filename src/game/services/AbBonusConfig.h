#pragma once
// Bonus charges of the remote A/B test, with their defaults.
#include <cstdint>

#include "ports/RemoteSettingsClass.h"

class AbBonusConfig : public Hypercasual::Core::RemoteSettingsClass {
public:
    std::int32_t ReshuffleInitCharges = 2;
    std::int32_t ReshuffleChargesPerRV = 1;
    std::int32_t RainbowInitCharges = 2;
    std::int32_t RainbowChargesPerRV = 1;

    std::string_view RemoteSettingsName() const override { return "AbBonusConfig"; }
    void VisitFields(Hypercasual::Core::RemoteSettingsFields& f) override;
};
