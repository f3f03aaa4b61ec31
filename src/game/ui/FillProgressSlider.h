#pragma once
// The level progress as a plain bar: a UI slider from 0 to 1. Every set to a full value
// raises onFilled, also when it was full already.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace blob {
class Slider;
}

class FillProgressSlider : public blob::Component {
public:
    blob::Slider* slider = nullptr;
    blob::Event<> onFilled;

    float Fill() const { return fill; }
    void SetFill(float value);

private:
    float fill = 0.75f;
};
