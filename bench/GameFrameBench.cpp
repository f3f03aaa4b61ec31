// One whole game frame in play against the physics library stepping the same world alone.
// The game scene is the real one (stages with their gate and locks, launcher, field
// manager, screens), played by the bot, so drops, merges, lock openings and hand-overs
// happen while it is timed. BLOB_BENCH_RENDER=1 adds the renderer's CPU side (on Mesa's
// no-op driver; BLOB_BENCH_RASTER=1 keeps the software rasteriser, whose pixel work then
// lands in the time too).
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
#include <string>

#include "engine/app/App.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelController.h"
#include "support/AllocCounter.h"
#include "support/GameBench.h"

using namespace blob;

namespace {

constexpr int WARM_UP_FRAMES = 3600;

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string(v) == "1";
}
long EnvNumber(const char* name, long otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : otherwise;
}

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

// A minute of play: a few stages, a pile on the gate.
struct Game : bench::Game {
    Game() : bench::Game(Options()) { app().RunFrames(WARM_UP_FRAMES); }
    static bench::GameOptions Options() {
        bench::GameOptions o;
        o.renderer = bench::RendererWanted();
        o.seed = static_cast<std::uint64_t>(EnvNumber("BLOB_BENCH_SEED", 0));
        return o;
    }
};

void BM_GameFrame(benchmark::State& state) {
    constexpr int BLOCK = 30;
    static Game game;
    App& app = game.app();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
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
        blobs += bench::BlobCount();
        state.SetIterationTime(frameTime / BLOCK);

        librarySeconds += bench::LibraryAloneSeconds(world.StepCount() - steps0);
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
    state.counters["renderer"] = game.Rendering() ? 1 : 0;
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
