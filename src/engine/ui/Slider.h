#pragma once
// A horizontal value picker from `minValue` to `maxValue`: pressing or dragging sets the
// value from the pointer's position across the slider's rectangle. The fill rectangle
// stretches from the left to the value and the handle sits at it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace blob {

class RectTransform;

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float Value() const { return value; }
    // Clamped (and rounded with whole numbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(LerpF(minValue, maxValue, t)); }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v) { wholeNumbers = v; SetValue(value); }
    void SetFillRect(RectTransform* r) { fillRect = r; UpdateVisuals(); }
    void SetHandleRect(RectTransform* r) { handleRect = r; UpdateVisuals(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clean(float v) const;
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
};

}  // namespace blob
