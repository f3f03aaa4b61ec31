#pragma once
// Shows its object only while the placement has an advertisement ready; the daily video
// ("sign_mfzs") looks once more 2 s later when it was not ready.
#include <string>

#include "engine/core/Component.h"

class ButtonAdsReady : public blob::Component {
public:
    static constexpr float SIGN_RETRY_SECONDS = 2;
    std::string AdsPlace;

    bool ShowAdsPlace();

protected:
    void OnEnable() override;
};
