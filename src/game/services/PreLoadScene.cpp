#include "game/services/PreLoadScene.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;

void PreLoadScene::OnCreate() {
    token = RemoteConfigLoader::SubscribeOnInitFinishedEvent([this] { LoadScene(); });
    // Published already (a second pass through this scene): nothing left to wait for.
    if (RemoteConfigLoader::IsLoaded()) shouldLoad = true;
    RegionalAdsSdk::Current().CustomEvent("app_loading_show", {});
}

// Routines run on live components only, so the wait starts with the first frame.
void PreLoadScene::Start() { StartRoutine(Delay()); }

void PreLoadScene::OnDestroy() {
    if (token) RemoteConfigLoader::UnsubscribeOnInitFinishedEvent(token);
    token = 0;
}

Routine PreLoadScene::Delay() {
    co_await WaitSeconds(minDuration);
    co_await WaitUntil([this] { return shouldLoad; });
    RemoteConfigLoader::UnsubscribeOnInitFinishedEvent(token);
    token = 0;
    RegionalAdsSdk::Current().CustomEvent("app_home_show", {});
    if (m_sceneGame.empty() || !App::Exists() || !App::Get().HasScene(m_sceneGame)) {
        Log::Info("first scene: no game scene '{}' to open", m_sceneGame);
        co_return;
    }
    App::Get().LoadScene(m_sceneGame);
}
