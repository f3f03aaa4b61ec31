#pragma once
// The level progress bar at the top of the play screen, either the ten-segment stage bar
// or the plain bar (progressSliderType), kept at the level tracker's progress while
// enabled. Its screen rectangle is where merge droplets fly to: BarStart and BarEnd are
// its two ends.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Panel.h"

namespace blob {
class Button;
class RectTransform;
}  // namespace blob

class FillProgressSlider;
class StageProgressSlider;

enum class ProgressSliderType : std::int32_t { Stage = 0, Fill = 1 };

class LevelProgressPanel : public blob::Panel {
public:
    ProgressSliderType progressSliderType = ProgressSliderType::Stage;
    StageProgressSlider* stageProgressSlider = nullptr;
    FillProgressSlider* fillProgressSlider = nullptr;
    blob::Button* previousLevelButtonDEBUG = nullptr;
    blob::Button* nextLevelButtonDEBUG = nullptr;

    ProgressSliderType GetProgressSliderType() const { return progressSliderType; }
    // The active bar's fill; 0 (and setting ignored) for another type.
    float Fill() const;
    void SetFill(float value);
    void FillFromLevelManager();
    // Development builds only: step the level number and restart the level.
    void OnNextLevelClick();
    void OnPreviousLevelClick();

    // The active bar in screen pixels, origin at the bottom-left corner of the screen;
    // false (and nothing written) when there is no bar or no canvas.
    bool BarScreenRect(blob::Vector2& min, blob::Vector2& max) const;
    // The middle of its left and right edges, in the same pixels.
    blob::Vector2 BarStart() const;
    blob::Vector2 BarEnd() const;
    // World points on the field's plane that follow the two ends (see ProgressBarEnd);
    // made by the screens' builder, for the field manager's scoreStart and scoreEnd.
    blob::Node* scoreStart = nullptr;
    blob::Node* scoreEnd = nullptr;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    blob::RectTransform* ActiveBar() const;

    blob::EventToken progressChange = 0, levelChange = 0;
};
