#pragma once
// The level progress as a row of segments: the first ⌊(fill + 0.01) × count⌋ are drawn
// at indicatorAlhpaMax, the rest at indicatorAlhpaMin (alphas 0..255). The 0.01 lights a
// segment whose boundary the fill has all but reached (0.299 of ten lights three).
#include <vector>

#include "game/ui/ProgressSlider.h"

namespace blob {
class Image;
class RectTransform;
}  // namespace blob

class StageProgressSlider : public ProgressSlider {
public:
    static constexpr int SEGMENTS = 10;

    blob::RectTransform* indicatorsContainer = nullptr;
    blob::Image* indicatorTemplate = nullptr;
    std::vector<blob::Image*> indicators;
    int indicatorAlhpaMin = 128;
    int indicatorAlhpaMax = 192;

    float Fill() const { return fill; }
    void SetFill(float value);
    // Rebuilds the segments: SEGMENTS copies of the template side by side in the
    // container, all unfilled.
    void Initialize() override;
    void SetIndicatorAlpha(int index, int alpha);
    void CorrectFilling();
    // How many segments are lit.
    int LitCount() const;

private:
    float fill = 0.75f;
};
