#pragma once
// A world point that stays where one end of the level progress bar is seen: on the line
// of sight through that end, where it meets the plane z = planeZ (the field's plane).
// Merge points fly to these, so they reach the bar wherever the camera has gone.
#include "engine/core/Component.h"

class LevelProgressPanel;

class ProgressBarEnd : public blob::Component {
public:
    LevelProgressPanel* panel = nullptr;
    bool isEnd = false;  // false: the bar's start (left), true: its end (right)
    float planeZ = 0;

    // Moves the node there now (also done after every frame's updates).
    void Follow();

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
};
