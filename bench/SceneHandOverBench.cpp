// The hand-over from the first scene to the game: from the moment the first scene goes
// (its last frame is drawn and the load begins) to the end of the game scene's first
// rendered frame, which builds the scene, wakes every component and draws it. The goal
// is 50 ms. The scene is the one the first scene really opens ("game" once registered,
// the screens scene until then), through the real registration of the executable.
//
// Baseline in the same run: a steady frame of that scene once it has settled. Counters:
// build_ms (the load and the new scene's first Updates), first_frame_ms (the rest of that
// frame), first_render_ms (the drawing in it) and cold_ms, the
// first hand-over of the process, which also lays out the glyphs and pictures the game
// scene shows for the first time.
//
// The GPU's work is not measured: Mesa's no-op driver (GALLIUM_NOOP), as in RenderBench.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"

namespace {

using namespace blob;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Notes when the loaded scene goes, when the new one's first Updates are done and when
// that frame has been drawn. Registered after the renderer, so its OnRender comes last.
class HandOverClock : public FrameSystem {
public:
    void OnSceneUnload() override {
        unloadedAt = Clock::now();
        unloaded = true;
    }
    void OnUpdate() override {
        if (unloaded && !builtSeen) {
            builtSeen = true;
            firstUpdateAt = Clock::now();
        }
    }
    void OnRender() override {
        if (builtSeen && !drawn) {
            drawn = true;
            drawnAt = Clock::now();
            if (renderer) renderMs = renderer->LastFrameMilliseconds();
        }
    }
    const RenderSystem* renderer = nullptr;
    double renderMs = 0;
    bool unloaded = false, builtSeen = false, drawn = false;
    Clock::time_point unloadedAt, firstUpdateAt, drawnAt;
};

// One run of the executable's scenes, headless, drawing every frame.
struct Run {
    Hypercasual::Core::HeadlessPublisherSdk sdk;
    Hypercasual::Core::PublisherSdkBinding binding{sdk};
    Hypercasual::Core::PublisherSdkPump pump;
    Input input;
    AudioSystem audio;
    CommandLine options;
    std::unique_ptr<App> app;
    std::unique_ptr<RenderSystem> renderer;
    HandOverClock clock;

    Run() {
        RemoteConfigLoader::ResetRecords();
        options.headless = true;
        AppConfig cfg;
        cfg.headlessSize = {1080, 1920};
        app = std::make_unique<App>(cfg);
        app->GetScene().AddSystem(&pump);
        input.Connect(*app, 160);
        audio.Connect(*app);
        renderer = std::make_unique<RenderSystem>(app->GetScene());
        RegisterScenes(*app, options, "");
        app->LoadSceneNow(FirstSceneName());
        clock.renderer = renderer.get();
        app->GetScene().AddSystem(&clock);  // after the first scene's own load
    }
    ~Run() {
        renderer.reset();
        app.reset();
        RemoteConfigLoader::ResetRecords();
    }
    // Frames until the scene after the first one has drawn its first frame.
    bool ToFirstGameFrame() {
        for (int i = 0; i < 20 * 60 && !clock.drawn; ++i) app->Tick();
        return clock.drawn;
    }
    double HandOverMs() const { return Ms(clock.unloadedAt, clock.drawnAt); }
};

double g_coldMs = -1, g_coldBuildMs = -1;

void BM_HandOver(benchmark::State& state) {
    double build = 0, first = 0, render = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>();
        state.ResumeTiming();
        if (!run->renderer->IsAvailable() || !run->ToFirstGameFrame()) {
            state.SkipWithError("no headless GL, or the first scene never handed over");
            return;
        }
        const double ms = run->HandOverMs();
        if (g_coldMs < 0) {
            g_coldMs = ms;
            g_coldBuildMs = Ms(run->clock.unloadedAt, run->clock.firstUpdateAt);
        }
        state.SetIterationTime(ms / 1000.0);
        build += Ms(run->clock.unloadedAt, run->clock.firstUpdateAt);
        first += Ms(run->clock.firstUpdateAt, run->clock.drawnAt);
        render += run->clock.renderMs;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["build_ms"] = build / n;
    state.counters["first_frame_ms"] = first / n;
    state.counters["first_render_ms"] = render / n;
    state.counters["cold_ms"] = g_coldMs;
    state.counters["cold_build_ms"] = g_coldBuildMs;
}
BENCHMARK(BM_HandOver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The baseline: a frame of the same scene once it has settled.
void BM_SteadyFrame(benchmark::State& state) {
    Run run;
    if (!run.renderer->IsAvailable() || !run.ToFirstGameFrame()) {
        state.SkipWithError("no headless GL, or the first scene never handed over");
        return;
    }
    for (int i = 0; i < 120; ++i) run.app->Tick();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.app->Tick();
        state.SetIterationTime(Ms(t0, Clock::now()) / 1000.0);
    }
}
BENCHMARK(BM_SteadyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (const char* raster = std::getenv("BLOB_BENCH_RASTER"); !raster || std::string(raster) != "1")
        setenv("GALLIUM_NOOP", "1", 0);
    Log::SetEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
