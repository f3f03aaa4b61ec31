#include "app/GameMain.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/InputScript.h"
#include "app/Scenes.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreFactory.h"
#include "ports/PublisherSdkPump.h"
#include "ports/desktop/DesktopPublisherSdk.h"
#include "ports/haptics/PlatformHaptics.h"

namespace blob {

int RunGame(const CommandLine& o) {
    Log::SetEnabled(!o.quiet);
    const std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("cannot create the data folder '{}': {}; pass another with --data-dir", dataDir, ec.message());
        return 1;
    }
    // Before anything is written there, and held until the store is closed.
    DataFolderLock::Result folder = DataFolderLock::Acquire(dataDir);
    if (folder.heldElsewhere) {
        Log::Error("{}", folder.message);
        if (!Log::IsEnabled()) std::fprintf(stderr, "blobmerge: %s\n", folder.message.c_str());
        return EXIT_FOLDER_IN_USE;
    }
    if (!folder.lock) Log::Warn("{}; another game on this folder would not be noticed", folder.message);

    std::vector<ScriptEvent> script;
    if (!o.script.empty()) {
        std::string error;
        if (!InputScript::Load(o.script, script, error)) {
            Log::Error("script '{}': {}", o.script, error);
            return 2;
        }
    }

    AppConfig config;
    config.headless = o.headless;
    config.seed = o.seed;
    config.dev = o.dev;
    config.language = o.lang;

    // The window gets these as a quit event already; headless, they would skip the quit steps.
    std::optional<QuitSignals> quitSignals;
    if (o.headless) quitSignals.emplace();
    std::unique_ptr<Platform> platform;
    if (!o.headless) {
        std::string error;
        platform = CreateWindowPlatform(config.window, &error);
        if (!platform) {
            Log::Error("{} (run with --headless where there is no display)", error);
            return 1;
        }
    }
    // The publisher SDK outlives the app, so components may still reach it while they go.
    Hypercasual::Core::DesktopPublisherSdk sdk(o.remoteSettings, dataDir);
    Hypercasual::Core::PublisherSdkBinding sdkBinding(sdk);
    Hypercasual::Core::PublisherSdkPump sdkPump;
    // Input, sound and haptics may outlive the app; they are made first and go last.
    Input input;
    AudioSystem audio;
    // Headless runs keep the recording haptics, so what would vibrate can still be seen.
    std::unique_ptr<Haptics> haptics = o.headless ? nullptr : CreatePlatformHaptics();
    Haptics::Bind(haptics.get());
    struct Unbind {
        ~Unbind() { Haptics::Bind(nullptr); }
    } unbindHaptics;
    App app(config, OpenDurableStore(dataDir), std::move(platform));
    app.GetScene().AddSystem(&sdkPump);
    input.Connect(app, o.dpi);
    // Headless runs stay silent on purpose; the play log still shows what would sound.
    if (!o.headless) audio.OpenDevice();
    audio.Connect(app);
    // Headless runs draw only when a picture is asked for.
    std::unique_ptr<RenderSystem> renderer;
    if (!o.headless || !o.screenshot.empty()) renderer = std::make_unique<RenderSystem>(app.GetScene());
    if (renderer && !o.screenshot.empty()) renderer->RequestScreenshot(o.screenshot, o.screenshotFrame);
    std::unique_ptr<InputScript> player;
    if (!o.script.empty()) {
        player = std::make_unique<InputScript>(app, std::move(script), app.GetPlatform().DrawableSize());
        app.GetScene().AddSystem(player.get());
        player->InjectDue();
    }
    RegisterScenes(app, o, dataDir);
    const std::string first = o.scene.empty() ? FirstSceneName() : o.scene;
    if (!app.LoadSceneNow(first)) {
        Log::Error("unknown scene '{}'", first);
        return 2;
    }
    std::int64_t frames = o.frames;
    if (o.headless && !o.screenshot.empty() && frames < 0) frames = o.screenshotFrame;  // stop once taken
    const int code = app.Run(frames);
    if (player) app.GetScene().RemoveSystem(player.get());
    if (renderer && !o.screenshot.empty() && !renderer->ScreenshotDone()) {
        Log::Error("no screenshot was written to '{}' (frame {} was not rendered)", o.screenshot, o.screenshotFrame);
        return 1;
    }
    Log::Info("stopped after {} frames", Time::FrameCount());
    return code;
}

}  // namespace blob
