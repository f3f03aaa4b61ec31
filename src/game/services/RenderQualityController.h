#pragma once
// Picks the render settings for the platform the game runs on, once, on its first frame:
// the last entry of _platformSettings for this platform, else _defaultUrpAsset. Lives
// for the whole run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/render/RenderQuality.h"

struct PlatformSettings {
    blob::RuntimePlatform platform = blob::RuntimePlatform::IPhonePlayer;
    blob::RenderQuality urpAsset;
};

class RenderQualityController : public blob::Component {
public:
    blob::RenderQuality _defaultUrpAsset = blob::RenderQuality::ForPlatform(blob::CurrentPlatform());
    std::vector<PlatformSettings> _platformSettings;

    // What was made active (also without a renderer, as in headless runs).
    const blob::RenderQuality& Active() const { return active; }
    // The choice for `platform`, logged as it is made.
    blob::RenderQuality Choose(blob::RuntimePlatform platform) const;

protected:
    void OnCreate() override;
    void Start() override;

private:
    blob::RenderQuality active;
};
