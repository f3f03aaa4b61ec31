#pragma once
// An automatic player for unattended runs. It plays through the same input path as a
// finger: pointer events injected into the app, which the input panel turns into the
// launcher's start, move and end. It aims over a blob of the held size when the launcher
// can reach one (the highest such blob, the most likely to be touched), otherwise over
// the lowest free spot, and taps the result screens' buttons to go on.
#include <cstdint>

#include "engine/core/Component.h"

class GameBot : public blob::Component {
public:
    float pressY = 700;         // where the finger goes down, in pixels of a 1080 x 1920 screen
    int maxAimFrames = 45;      // a drop happens by then even if the aim is not reached
    int restFrames = 12;        // frames between a lift and the next press

    // Where the bot would drop the held blob now (world x).
    float ChooseTarget() const;

protected:
    void Update() override;

private:
    enum class Phase { Idle, Aiming };
    blob::Vector2 PressPoint() const;
    void Press(blob::Vector2 pixel);
    void MoveTo(blob::Vector2 pixel);
    void Lift();
    bool TapResultButton();
    float PixelsPerUnit() const;

    Phase phase = Phase::Idle;
    blob::Vector2 finger{0, 0};
    float target = 0;
    int aimFrames = 0;
    std::int64_t nextActionFrame = 0;
};
