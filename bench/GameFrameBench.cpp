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
// allocations per frame of steady play (goal: 0); drops and merges are in them. Frames of a
// stage hand-over (from the gate's finish to the release of the field, the next stage
// built and the last one cleared) are counted apart: handover_allocs is per hand-over,
// handover_frames how many frames they took.
//
// BLOB_BENCH_SEED=S plays another seed; BLOB_BENCH_ITERATIONS=N times N blocks of 30
// frames (default 60); BLOB_BENCH_ALLOC_TRACE=1 writes the call stack of every allocation
// in the timed frames to stderr, each frame's closed by "== end of frame N steady" (or
// "handover"), for addr2line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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
#include "game/level/GameStateManager.h"
#include "game/level/LevelController.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdkPump.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"
#include "support/AllocCounter.h"

using namespace blob;

namespace {

constexpr int WARM_UP_FRAMES = 3600;  // a minute of play: a few stages, a pile on the gate

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string(v) == "1";
}
long EnvNumber(const char* name, long otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : otherwise;
}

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
        cfg.seed = static_cast<std::uint64_t>(EnvNumber("BLOB_BENCH_SEED", 0));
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

// A hand-over is running from the gate's finish until the field is released and the last
// stage cleared; the frame that begins it, and the one that ends it, are its own.
bool HandOverRunning() {
    const GameStateManager* state = GameStateManager::Instance();
    return state && state->IsTransitionInProgress();
}
std::int32_t CurrentStage() {
    const LevelController* controller = LevelController::Instance();
    return controller ? controller->CurrentStage() : 0;
}

// Allocations of each timed frame, split into steady play and hand-overs.
struct FrameAllocations {
    std::uint64_t steady = 0, steadyFrames = 0;
    std::uint64_t handOver = 0, handOverFrames = 0, handOvers = 0;
    bool trace = EnvFlag("BLOB_BENCH_ALLOC_TRACE");

    void Tick(App& app) {
        const bool runningBefore = HandOverRunning();
        const std::int32_t stageBefore = CurrentStage();
        if (trace) bench::SetAllocationTrace(true);
        const auto allocs0 = bench::AllocationCount();
        app.Tick();
        const std::uint64_t n = bench::AllocationCount() - allocs0;
        if (trace) bench::SetAllocationTrace(false);
        const bool runningAfter = HandOverRunning();
        const bool handOverFrame = runningBefore || runningAfter || stageBefore != CurrentStage();
        if (handOverFrame) {
            handOver += n;
            ++handOverFrames;
            handOvers += !runningBefore && (runningAfter || stageBefore != CurrentStage()) ? 1 : 0;
        } else {
            steady += n;
            ++steadyFrames;
        }
        if (trace && n > 0)
            std::fprintf(stderr, "== end of frame %lld %s\n", static_cast<long long>(Time::FrameCount()),
                         handOverFrame ? "handover" : "steady");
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
    FrameAllocations allocations;
    std::int64_t steps = 0, blobs = 0;
    for (auto _ : state) {
        const auto steps0 = world.StepCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < BLOCK; ++f) allocations.Tick(app);
        const double frameTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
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
    state.counters["allocs/frame"] =
        allocations.steadyFrames ? double(allocations.steady) / double(allocations.steadyFrames) : 0;
    state.counters["handovers"] = double(allocations.handOvers);
    state.counters["handover_frames"] = double(allocations.handOverFrames);
    state.counters["handover_allocs"] =
        allocations.handOvers ? double(allocations.handOver) / double(allocations.handOvers) : 0;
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
    benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)->Iterations(EnvNumber("BLOB_BENCH_ITERATIONS", 60))->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
