/*
 * Maps a pointer position to a value and the value back to anchors. Pointer input passes through
 * SetValue, which cleans it, redraws and then notifies, and does nothing when the cleaned value is
 * unchanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace blob {

float Slider::Clean(float v) const {
    // Sorting the ends lets a range run backwards, such as 10 to 0.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clean(v);
    if (v == value) return;
    SetValueWithoutNotify(v);
    onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const { return minValue == maxValue ? 0.0f : (value - minValue) / (maxValue - minValue); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
    // The same value can sit elsewhere in the new range, and SetValue skips the redraw when the
    // value is unchanged: 5 moves from 0.5 in 0..10 to 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) {
        fillRect->SetAnchorMin({0, fillRect->AnchorMin().y});
        fillRect->SetAnchorMax({t, fillRect->AnchorMax().y});
    }
    if (handleRect) {
        handleRect->SetAnchorMin({t, handleRect->AnchorMin().y});
        handleRect->SetAnchorMax({t, handleRect->AnchorMax().y});
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const UiFrame f = rt->CanvasFrame();
    const float a = f.CanvasMin().x, b = f.CanvasMax().x;
    // With edges 100 and 300, a pointer at 150 gives 0.25. An empty width is skipped to avoid
    // dividing by zero.
    if (b > a) SetNormalizedValue((e.canvasPosition.x - a) / (b - a));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

}  // namespace blob
