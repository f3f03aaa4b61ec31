#include "game/services/PreLoadScene.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

void PreLoadScene::OnCreate() {
    initFinished = RemoteConfigLoader::SubscribeOnInitFinishedEvent([this] { LoadScene(); });
    // Records published before this scene (a second visit) must not keep it waiting.
    if (RemoteConfigLoader::IsLoaded()) LoadScene();
    Log::Info("preload: app_loading_show");
}

// Routines start once the component is live, on its first frame.
void PreLoadScene::Start() { StartRoutine(Delay()); }

void PreLoadScene::OnDestroy() { Unsubscribe(); }

void PreLoadScene::Unsubscribe() {
    if (initFinished == 0) return;
    RemoteConfigLoader::UnsubscribeOnInitFinishedEvent(initFinished);
    initFinished = 0;
}

Routine PreLoadScene::Delay() {
    co_await WaitSeconds(minDuration);
    co_await WaitUntil([this] { return shouldLoad; });
    Unsubscribe();
    Log::Info("preload: app_home_show; opening '{}'", m_sceneGame);
    loadRequested = true;
    App::Get().LoadScene(m_sceneGame);
}
