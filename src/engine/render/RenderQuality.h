#pragma once
// Render settings chosen per platform at start-up: the renderer starts with the preset of
// the platform it runs on (ForPlatform), and the game's quality controller may pick
// another and hand it to RenderSystem::SetQuality at any time. The renderer draws no shadow maps on any
// preset, so every preset is shadow-less; the rest trade look for fill rate.
#include <string>

#include "engine/platform/RuntimePlatform.h"

namespace blob {

struct RenderQuality {
    std::string name = "High";
    int msaaSamples = 4;        // 0 or 1: off; clamped to what the GPU offers
    float renderScale = 1.0f;   // offscreen resolution relative to the screen, 0.25..2
    bool outlines = true;       // outline effects drawn
    float particleDensity = 1;  // share of particles emitted, 0..1

    static RenderQuality High() { return {}; }
    static RenderQuality Medium() { return {"Medium", 2, 1.0f, true, 0.75f}; }
    static RenderQuality Low() { return {"Low", 0, 0.75f, false, 0.5f}; }
    // "High", "Medium" or "Low" (any case); anything else logs and gives High.
    static RenderQuality ByName(const std::string& name);
    // Phones: Medium (fill rate is what they lack); desktops: High.
    static RenderQuality ForPlatform(RuntimePlatform platform);
};

}  // namespace blob
