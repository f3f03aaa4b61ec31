/*
 * Clamps progress, mirrors it to the slider silently, and signals a full bar.
 */
#include "game/ui/FillProgressSlider.h"

#include <algorithm>

#include "engine/ui/Slider.h"

void FillProgressSlider::SetFill(float value) {
    fill = std::clamp(value, 0.0f, 1.0f);
    if (slider) slider->SetValueWithoutNotify(fill);
    if (fill >= 1) onFilled.Raise();
}
