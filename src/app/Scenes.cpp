#include "app/Scenes.h"

#include "app/GalleryScene.h"
#include "app/GameScene.h"
#include "app/LevelTestScene.h"
#include "app/ScreensScene.h"
#include "engine/app/App.h"
#include "engine/render/RenderSamples.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/level/StageScene.h"
#include "game/services/PreLoadScene.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/LoadingScreen.h"

namespace blob {

const char* FirstSceneName() { return "boot"; }

void RegisterScenes(App& app, const CommandLine& options, const std::string&) {
    // The first scene: waits for the remote records (and at least a second), then opens
    // the game scene; the screens scene stands in until the game scene is registered.
    app.RegisterScene("boot", [&app](Scene& s) {
        app.SetClearColor(Color::FromHex(0x7ec8e3));
        // Publishes the remote A/B records once the publisher SDK is ready (or after 5 s).
        s.CreateNode("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
        auto* preload = s.CreateNode("PreLoadScene")->AddComponent<PreLoadScene>();
        preload->m_sceneGame = app.HasScene("game") ? "game" : "screens";
        BuildLoadingScreen(s, preload);
    });
    // The game: the field, the launcher, the stages and the screens.
    GameSceneOptions game;
    game.bot = options.bot;
    game.tracePath = options.trace;
    game.traceEvery = static_cast<int>(options.traceEvery);
    RegisterGameScene(app, game);
    RegisterLevelTestScene(app);
    RegisterScreensScene(app);
    RegisterStageScene(app);
    // Blobs dropped into a walled tube, nothing else (see --trace for what they do).
    app.RegisterScene("softbody", [trace = options.trace](Scene& scene) {
        SoftBodySceneOptions o = SoftBodyScene::DemoOptions();
        o.tracePath = trace;
        SoftBodyScene::Build(scene, o);
    });
    // The renderer's features in one animated scene, for a look in a window.
    app.RegisterScene("render", [](Scene& s) { samples::BuildShowcase(s); });
    // Every widget, text, icon, effect and sound on one page.
    RegisterGalleryScene(app);
}

}  // namespace blob
