/*
 * Drives the whole program frame by frame. Run or RunFrames calls Tick, which sets the clock,
 * dispatches polled and injected events, steps the scene through its phases, renders, and only
 * then carries out a requested scene load and announces a quit. Scene changes and quitting are
 * requests kept in members, so code running in the middle of a frame never has the world torn down
 * under it by LoadScene or Quit. The constructor binds the store, clock and random seed before it
 * creates the scene.
 */
#include "engine/app/App.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/FrameClear.h"
#include "engine/store/MemoryStore.h"

namespace blob {

App::App(AppConfig config, std::unique_ptr<KeyValueStore> store, std::unique_ptr<Platform> platform)
    : m_config(std::move(config)), m_platform(std::move(platform)), m_store(std::move(store)) {
    if (s_app) {
        Log::Error("a second App was created while one is alive; only one may run at a time");
        std::abort();
    }
    s_app = this;
    if (!m_platform) m_platform = CreateHeadlessPlatform(m_config.headlessSize);
    if (!m_store) m_store = std::make_unique<MemoryStore>();
    Prefs::Bind(m_store.get());
    Time::Reset();
    Random::SeedShared(m_config.seed);
    m_language = m_config.language.empty() ? m_platform->DeviceLanguage() : m_config.language;
    m_scene = std::make_unique<Scene>();
    // The first windowed frame measures its length from here.
    m_lastFrameStart = m_platform->Now();
}

App::~App() {
    m_scene.reset();  // components may still write to the store while they go
    if (m_store) m_store->Flush();
    // Unbinds only its own store, so a binding made elsewhere in the meantime is left alone.
    if (Prefs::Bound() == m_store.get()) Prefs::Bind(nullptr);
    // Cleared last, so components destroyed above can still call App::Get().
    s_app = nullptr;
}

App& App::Get() {
    if (!s_app) {
        Log::Error("App::Get() with no App alive: construct an App first");
        std::abort();
    }
    return *s_app;
}

// Registering a name again replaces its builder.
void App::RegisterScene(const std::string& name, SceneBuilder builder) { m_sceneBuilders[name] = std::move(builder); }

void App::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '{}' is registered", name);
        return;
    }
    // Only the name is kept, so the last request made in a frame wins.
    m_pendingScene = name;
}

bool App::LoadSceneNow(const std::string& name) {
    auto it = m_sceneBuilders.find(name);
    if (it == m_sceneBuilders.end()) {
        Log::Error("LoadSceneNow: no scene named '{}' is registered", name);
        return false;
    }
    m_scene->UnloadNonPersistent();
    m_activeScene = name;
    Log::Info("scene '{}' loading", name);
    Scene::BuildScope scope(*m_scene);
    it->second(*m_scene);
    return true;
}

void App::Dispatch(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    // Listeners get the raw event before the app reacts to it, so they run before the focus and
    // pause broadcasts.
    OnPlatformEvent.Raise(e);
    switch (e.type) {
        case T::Quit: m_quitRequested = true; break;
        case T::FocusLost:
        case T::FocusGained: {
            const bool focus = e.type == T::FocusGained;
            m_scene->BroadcastFocus(focus);
            OnFocusChanged.Raise(focus);
            break;
        }
        case T::Paused:
        case T::Resumed: {
            const bool paused = e.type == T::Paused;
            m_scene->BroadcastPause(paused);
            OnPauseChanged.Raise(paused);
            break;
        }
        case T::KeyDown:
            if (e.key == Key::Back || e.key == Key::Escape) {
                OnBackKey.Raise();
                // On desktop Escape closes the game unless something handles back itself.
                if (e.key == Key::Escape && OnBackKey.Count() == 0) m_quitRequested = true;
            }
            break;
        default: break;
    }
}

void App::HandleEvents() {
    m_events.clear();
    m_platform->PollEvents(m_events);
    // Injected events follow the platform's own within the same frame.
    m_events.insert(m_events.end(), m_injected.begin(), m_injected.end());
    // Emptied before the dispatch, so an event injected by a handler waits for the next frame and
    // does not disturb the loop below.
    m_injected.clear();
    for (const PlatformEvent& e : m_events) Dispatch(e);
}

void App::RenderFrame() {
    OnBeforeRender.Raise();
    if (!m_platform->IsHeadless()) ClearFrame(m_clearColor, m_platform->DrawableSize());
    m_scene->RunRender();
    if (!m_platform->IsHeadless()) m_platform->Present();
}

void App::Tick() {
    // Headless frames all have this length, whatever the real time, which keeps runs repeatable.
    float dt = m_config.fixedFrameTime;
    if (!m_platform->IsHeadless()) {
        const double now = m_platform->Now();
        dt = static_cast<float>(now - m_lastFrameStart);
        m_lastFrameStart = now;
    }
    Time::BeginFrame(dt);
    // The applied value starts at -1, so a setting of 0 or more reaches the platform on the first
    // frame; later only changes do.
    if (Time::VSyncCount() != m_appliedVSync) {
        m_appliedVSync = Time::VSyncCount();
        m_platform->SetSwapInterval(m_appliedVSync);
    }
    HandleEvents();

    // The reference stays good through a scene load, which empties and refills this same Scene
    // object.
    Scene& scene = *m_scene;
    scene.RunStarts();
    while (Time::NextFixedStep()) scene.RunFixedStep(Time::FixedDeltaTime());
    Time::EndFixedSteps();
    scene.RunUpdate();
    scene.RunLateUpdate();
    RenderFrame();
    scene.RunEndOfFrame();

    if (!m_pendingScene.empty()) {
        std::string name;
        // The swap clears the request before the builder runs, so a LoadScene made inside the
        // builder is kept for the end of the next frame.
        name.swap(m_pendingScene);
        LoadSceneNow(name);
    }
    // Comes after the load, so a quit in the same frame is announced to the new scene. The flag
    // keeps it to one announcement.
    if (m_quitRequested && !m_quitBroadcast) {
        m_quitBroadcast = true;
        scene.BroadcastQuit();
        OnQuitEvent.Raise();
    }
}

void App::RunFrames(int frames) {
    for (int i = 0; i < frames && !m_quitRequested; ++i) Tick();
}

int App::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    // A negative limit means no limit; 0 runs no frame at all.
    while (!m_quitRequested && (maxFrames < 0 || frames < maxFrames)) {
        const double start = m_platform->Now();
        Tick();
        ++frames;
        // Hold the requested frame rate (60 by default) by sleeping the rest of the frame;
        // with a working vsync the swap already took that time and nothing is slept.
        const int target = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        if (!m_platform->IsHeadless()) {
            // At 60 frames per second, a tick of 10 ms leaves about 6.7 ms; a tick that overran
            // gives a negative rest.
            const double rest = 1.0 / target - (m_platform->Now() - start);
            m_platform->SleepSeconds(rest);
        }
    }
    // Reached when the frame limit ended the loop, as Tick announces only requested quits.
    if (!m_quitBroadcast) {
        m_quitBroadcast = true;
        m_scene->BroadcastQuit();
        OnQuitEvent.Raise();
    }
    // Flushed after the quit handlers, so what they write is saved too.
    m_store->Flush();
    return 0;
}

}  // namespace blob
