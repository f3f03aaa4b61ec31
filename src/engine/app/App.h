#pragma once
// The running game: platform, clock, the world of nodes, scenes by name, the store and
// the application events. One App at a time; tests make their own, headless.
//
// Each frame: platform events -> Start of new components -> fixed steps (FixedUpdate,
// physics, fixed routines) -> Update, frame routines, systems -> LateUpdate -> render ->
// end-of-frame routines, deferred destruction, a pending scene load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/store/KeyValueStore.h"

namespace blob {

struct AppConfig {
    bool headless = true;
    float fixedFrameTime = 1.0f / 60.0f;   // headless frame length (game and real time)
    std::uint64_t seed = 0;
    bool dev = false;
    std::string language;                   // empty: the device language
    WindowConfig window;
    Vector2 headlessSize{1080, 1920};
};

class App {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // `store` may be null: an in-memory store is used (tests).
    explicit App(AppConfig config, std::unique_ptr<KeyValueStore> store = nullptr,
                 std::unique_ptr<Platform> platform = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Get();
    static bool Exists() { return s_app != nullptr; }

    const AppConfig& Config() const { return m_config; }
    bool IsHeadless() const { return m_platform->IsHeadless(); }
    bool IsDevBuild() const { return m_config.dev; }
    const std::string& Language() const { return m_language; }
    Scene& GetScene() { return *m_scene; }
    Platform& GetPlatform() { return *m_platform; }
    KeyValueStore& Store() { return *m_store; }

    // --- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_sceneBuilders.count(name) > 0; }
    // At the end of the current frame, as engines usually do.
    void LoadScene(const std::string& name);
    // At once (start-up, tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return m_activeScene; }

    // --- loop
    void Tick();                    // one frame
    void RunFrames(int frames);     // headless helper for tests
    // Runs until Quit() (or `maxFrames` frames, when >= 0). Returns the process exit code.
    int Run(std::int64_t maxFrames = -1);
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    void SetClearColor(const Color& c) { m_clearColor = c; }
    const Color& ClearColor() const { return m_clearColor; }

    // Feeds platform events as if they came from the device (tests, the bot).
    void InjectEvent(const PlatformEvent& e) { m_injected.push_back(e); }

    // --- application events
    Event<bool> OnFocusChanged;      // true: focus regained
    Event<bool> OnPauseChanged;      // true: paused
    Event<> OnQuitEvent;
    Event<> OnBackKey;               // Android back button, Escape on desktop
    Event<const PlatformEvent&> OnPlatformEvent;  // every event, for the input system
    Event<> OnBeforeRender;

private:
    void HandleEvents();
    void Dispatch(const PlatformEvent& e);
    void RenderFrame();

    AppConfig m_config;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<Scene> m_scene;
    std::map<std::string, SceneBuilder> m_sceneBuilders;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::string m_language;
    std::vector<PlatformEvent> m_events, m_injected;
    Color m_clearColor{0.1f, 0.1f, 0.15f, 1.0f};
    double m_lastFrameStart = 0;
    bool m_quitRequested = false;
    bool m_quitBroadcast = false;
    int m_appliedVSync = -1;

    static inline App* s_app = nullptr;
};

}  // namespace blob
