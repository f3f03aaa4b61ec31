#pragma once
// The icon of a rewarded-video button: the video sign when an advertisement is ready,
// the loading sign while none is.
#include "engine/core/Component.h"

namespace blob { class Image; }

class RVIcon : public blob::Component {
public:
    blob::Image* m_RVIconImg = nullptr;
    blob::Image* m_LoadingImg = nullptr;

    void SetInteractable(bool b);
};
