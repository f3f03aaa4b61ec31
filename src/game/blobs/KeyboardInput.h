#pragma once
// The arrow keys and space for a player at a desk: held left or right arrows raise the
// input panel's per-frame move, space down and up raise its input start and end, so the
// launcher, the start screen and everything else that listens to a finger hear the keys
// the same way. Ignored while a finger or the mouse is down.
#include "engine/core/Component.h"

class KeyboardInput : public blob::Component {
public:
    float inchesPerSecond = 1.5f;  // with the launcher's 5 units per inch: 7.5 units/s

protected:
    void Update() override;

private:
    bool spaceDown = false;
};
