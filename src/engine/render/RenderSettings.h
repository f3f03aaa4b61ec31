#pragma once
// Scene-wide lighting and fog, read by the renderer every frame. One set per process, as
// the running game has one scene at a time; Reset() gives the defaults back (tests).
#include "engine/core/Math.h"

namespace blob {

struct RenderSettings {
    Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.6f, 0.7f, 1};
    float fogStartDistance = 10;  // linear fog by distance from the camera
    float fogEndDistance = 60;

    static RenderSettings& Get();
    static void Reset() { Get() = RenderSettings{}; }
};

inline RenderSettings& RenderSettings::Get() {
    static RenderSettings s;
    return s;
}

}  // namespace blob
