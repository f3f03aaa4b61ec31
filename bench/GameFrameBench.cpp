// One whole game frame in play against the physics library stepping the same world alone.
// The game scene is the real one (stages with their gate and locks, launcher, field
// manager, screens), played by the bot, so drops, merges, lock openings and hand-overs
// happen while it is timed. BLOB_BENCH_RENDER=1 adds the renderer on Mesa's software
// rasteriser (its pixels are then in the time): on the no-op driver the game's screens
// end the process inside the driver's UI draw, so the renderer's CPU side is timed on its
// own by RenderBench.
//
// frame_ms is the game frame, box2d_ms the library alone on as many steps of the same
// bodies, `ratio` the one over the other (goal: at most 1.15). allocs/frame counts heap
// allocations inside the game frames (goal: 0); drops and merges are in them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdkPump.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"
#include "support/AllocCounter.h"

using namespace blob;

namespace {

constexpr int WARM_UP_FRAMES = 3600;  // a minute of play: a few stages, a pile on the gate

RegionalSdkOptions AutoClosingAds() {
    RegionalSdkOptions o;
    o.autoClose = true;  // as in headless and bot runs of the game
    return o;
}

struct Game {
    // Both advertising SDKs as the game binds them: without them the first advertisement
    // between stages never closes and the timed frames are a paused game.
    Hypercasual::Core::HeadlessPublisherSdk sdk;
    Hypercasual::Core::PublisherSdkBinding sdkBinding{sdk};
    Hypercasual::Core::PublisherSdkPump sdkPump;
    HeadlessRegionalAdsSdk regionalSdk{AutoClosingAds()};
    RegionalAdsSdkBinding regionalBinding{regionalSdk};
    RegionalAdsSdkPump regionalPump;
    Input input;
    std::unique_ptr<App> app;
    std::unique_ptr<RenderSystem> renderer;

    Game() {
        Log::SetEnabled(false);
        RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, AbBonusConfig{});
        AppConfig cfg;
        cfg.headlessSize = {1080, 1920};
        app = std::make_unique<App>(cfg);
        app->GetScene().AddSystem(&sdkPump);
        app->GetScene().AddSystem(&regionalPump);
        input.Connect(*app, 160);
        if (const char* render = std::getenv("BLOB_BENCH_RENDER"); render && std::string(render) == "1")
            renderer = std::make_unique<RenderSystem>(app->GetScene());
        GameSceneOptions options;
        options.bot = true;
        RegisterGameScene(*app, options);
        app->LoadSceneNow("game");
        app->RunFrames(WARM_UP_FRAMES);
    }
    ~Game() {
        renderer.reset();
        app->GetScene().RemoveSystem(&regionalPump);
        app->GetScene().RemoveSystem(&sdkPump);
        app.reset();
    }
};

int BlobCount() { return BlobManager::Instance() ? static_cast<int>(BlobManager::Instance()->Blobs().size()) : 0; }

void BM_GameFrame(benchmark::State& state) {
    constexpr int BLOCK = 30;
    static Game game;
    App& app = *game.app;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const float step = Time::FixedDeltaTime();
    double gameSeconds = 0, librarySeconds = 0;
    std::uint64_t allocations = 0;
    std::int64_t steps = 0, blobs = 0;
    for (auto _ : state) {
        const auto steps0 = world.StepCount();
        const auto allocs0 = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < BLOCK; ++f) app.Tick();
        const double frameTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::AllocationCount() - allocs0;
        steps += world.StepCount() - steps0;
        gameSeconds += frameTime;
        blobs += BlobCount();
        state.SetIterationTime(frameTime / BLOCK);

        // The baseline: as many library steps of the same world; between them, untimed,
        // the blobs push as in play, so the library steps the same living pile.
        world.ResetLibraryClock();
        for (std::int64_t i = world.StepCount() - steps0; i > 0; --i) {
            for (BlobComputer* b : BlobManager::Instance()->Blobs()) {
                b->MeasureNormalsAndArea();
                b->ApplyPressure();
            }
            world.StepLibraryOnly(step);
        }
        librarySeconds += world.LibrarySeconds();
    }
    const double frames = double(state.iterations()) * BLOCK;
    state.counters["blobs"] = double(blobs) / double(state.iterations());
    state.counters["steps/frame"] = double(steps) / frames;
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["frame_ms"] = 1e3 * gameSeconds / frames;
    state.counters["box2d_ms"] = 1e3 * librarySeconds / frames;
    state.counters["ratio"] = librarySeconds > 0 ? gameSeconds / librarySeconds : 0;
    state.counters["renderer"] = game.renderer && game.renderer->IsAvailable() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each iteration is 30 frames of play (2 x 30 with the baseline); 60 of them are 30 s
    // of game time, through drops, merges and a hand-over or two.
    benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
