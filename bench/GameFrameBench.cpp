// One whole game frame in play against the physics library stepping the same world alone.
// The game scene is the real one (stages with their gate and locks, launcher, field
// manager, screens), played by the bot, so drops, merges, lock openings and hand-overs
// happen while it is timed. BLOB_BENCH_RENDER=1 adds the renderer's CPU side (on Mesa's
// no-op driver; BLOB_BENCH_RASTER=1 keeps the software rasteriser, whose pixel work then
// lands in the time too).
//
// frame_ms is the game frame, box2d_ms the library alone on as many steps of the same
// bodies, `ratio` the one over the other (goal: at most 1.15). allocs/frame counts heap
// allocations inside the game frames (goal: 0); drops and merges are in them.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/App.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "support/AllocCounter.h"
#include "support/GameBench.h"

using namespace blob;

namespace {

constexpr int WARM_UP_FRAMES = 3600;

// A minute of play: a few stages, a pile on the gate.
struct Game : bench::Game {
    Game() : bench::Game(Options()) { app().RunFrames(WARM_UP_FRAMES); }
    static bench::GameOptions Options() {
        bench::GameOptions o;
        o.renderer = bench::RendererWanted();
        return o;
    }
};

void BM_GameFrame(benchmark::State& state) {
    constexpr int BLOCK = 30;
    static Game game;
    App& app = game.app();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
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
        blobs += bench::BlobCount();
        state.SetIterationTime(frameTime / BLOCK);

        librarySeconds += bench::LibraryAloneSeconds(world.StepCount() - steps0);
    }
    const double frames = double(state.iterations()) * BLOCK;
    state.counters["blobs"] = double(blobs) / double(state.iterations());
    state.counters["steps/frame"] = double(steps) / frames;
    state.counters["allocs/frame"] = double(allocations) / frames;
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
    benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
