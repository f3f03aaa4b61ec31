#pragma once
// The level numbers beside a progress bar: this level and the next, kept current with
// the level tracker while enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace blob {
class Text;
}

class ProgressSlider : public blob::Component {
public:
    blob::Text* currentLevelIndicator = nullptr;
    blob::Text* nextLevelIndicator = nullptr;

    virtual void Initialize() {}
    void ResetIndicators();
    void OnLevelChange() { ResetIndicators(); }

protected:
    void Start() override { ResetIndicators(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    blob::EventToken levelChange = 0;
};
