#pragma once
// On an advertisement icon: shown only while the "vlogo" switch allows advertisement icons.
#include "engine/core/Component.h"

class AdsIconEnable : public blob::Component {
protected:
    void OnEnable() override;
};
