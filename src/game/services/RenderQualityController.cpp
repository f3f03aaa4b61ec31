/*
 * Scans the authored list for the current platform, keeps the result in active, and passes it to
 * the scene's renderer if there is one.
 */
#include "game/services/RenderQualityController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

using namespace blob;

void RenderQualityController::OnCreate() { GetScene().DontDestroyOnLoad(NodePtr()); }

RenderQuality RenderQualityController::Choose(RuntimePlatform platform) const {
    const RenderQuality* chosen = nullptr;
    for (const PlatformSettings& s : _platformSettings) {
        if (s.platform != platform) continue;
        chosen = &s.urpAsset;  // the last match wins
        // Logged per match, so two entries for one platform write two lines and the later one
        // counts.
        Log::Info("Set render pipeline to: {}", s.urpAsset.name);
    }
    return chosen ? *chosen : _defaultUrpAsset;
}

void RenderQualityController::Start() {
    active = Choose(CurrentPlatform());
    if (RenderSystem* renderer = RenderSystem::Find(GetScene())) renderer->SetQuality(active);
}
