#pragma once
// An authoring aid for trying switches in a scene; nothing reads these flags.
#include "engine/core/Singleton.h"

class ABSettings : public blob::SceneSingleton<ABSettings> {
public:
    bool NoCrossPromotion = false;
    bool NoBannerAtStart = false;
    bool LongLevels = false;
    bool FSBeforeWinScreen = false;
};
