// One rendered frame of the blob field against the physics library stepping the same
// bodies, joints and contacts the same number of times, for 10 to 80 resting blobs of
// mixed steps in the game's tube. The frame is the whole game frame: its physics steps
// with the pressure, the trimming and measuring of every blob, the merge check and the
// wall checks, and the engine around them. Also heap allocations per frame.
//
// frame_ms is the game frame, box2d_ms the library alone on the same steps, `ratio` the
// one over the other: the figure to keep at or below 1.10. box2d_in_frame_ms is the
// library's share inside the game frame, a cross-check of the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/SoftBodyScene.h"
#include "support/AllocCounter.h"
#include "support/GameBench.h"

using namespace blob;

namespace {

constexpr float TUBE_HALF_WIDTH = 5.0f;  // the game field's width

// A tube holding `count` resting blobs of steps 1 to 5. They start stacked two a row, with
// steps set so that touching neighbours differ; any pair that merges anyway is made up for
// on top, and the pile is left to settle.
class RestingField {
public:
    explicit RestingField(int count) : m_app(std::make_unique<App>(AppConfig{})) {
        SoftBodySceneOptions o;
        o.tubeHalfWidth = TUBE_HALF_WIDTH;
        o.tubeHeight = 30.0f + 4.0f * static_cast<float>(count);
        SoftBodyScene::Build(m_app->GetScene(), o);
        m_app->Tick();
        for (int round = 0; round < 8 && Blobs() < count; ++round) {
            const int row0 = (Blobs() + 1) / 2;
            for (int i = Blobs(), k = 0; i < count; ++i, ++k) {
                const int row = row0 + k / 2 + round * 2, side = k % 2;
                const int step = 1 + (2 * row + side) % 5;
                SoftBodyScene::SpawnBlob(step, {side ? 2.45f : -2.45f, 2.6f + 4.7f * static_cast<float>(row)});
            }
            m_app->RunFrames(600);
        }
        // Room for every wall bridge the field can have, as a game scene makes at loading.
        ObjectPool::Get().Prewarm(BlobTemplates::Connection(), 4 * count);
        m_app->RunFrames(300);  // surplus particles of late merges are gone; at rest
    }
    App& app() { return *m_app; }
    static int Blobs() { return static_cast<int>(BlobManager::Instance()->Blobs().size()); }
    static int Particles() {
        int n = 0;
        for (const BlobComputer* b : BlobManager::Instance()->Blobs()) n += static_cast<int>(b->BlobParticles().size());
        return n;
    }

private:
    std::unique_ptr<App> m_app;
};

// One field at a time: the app, its scene and its physics world are single instances.
RestingField& Field(int count) {
    static std::unique_ptr<RestingField> field;
    static int built = -1;
    if (built != count) {
        field.reset();
        field = std::make_unique<RestingField>(count);
        built = count;
    }
    return *field;
}

// Game frames and library-only frames of one field, taken in turns of one check period
// (three frames) so that both see the same machine. The timed region is the game frames;
// the counters give both per frame and their ratio.
void BM_FieldFrame(benchmark::State& state) {
    constexpr int BLOCK = 30;  // whole check periods (every third frame), long enough to run warm
    RestingField& field = Field(static_cast<int>(state.range(0)));
    App& app = field.app();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    app.RunFrames(BLOCK - static_cast<int>(Time::FrameCount() % BLOCK));
    double gameSeconds = 0, librarySeconds = 0, libraryInFrames = 0;
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        // The game: whole frames.
        world.ResetLibraryClock();
        const auto steps0 = world.StepCount();
        const auto allocs0 = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < BLOCK; ++f) app.Tick();
        const double game = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::AllocationCount() - allocs0;
        steps += world.StepCount() - steps0;
        libraryInFrames += world.LibrarySeconds();
        gameSeconds += game;
        state.SetIterationTime(game / BLOCK);

        // The baseline: as many library steps of the same resting pile.
        librarySeconds += bench::LibraryAloneSeconds(world.StepCount() - steps0);
    }
    const double frames = double(state.iterations()) * BLOCK;
    state.counters["blobs"] = RestingField::Blobs();
    state.counters["particles"] = RestingField::Particles();
    state.counters["steps/frame"] = double(steps) / frames;
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["frame_ms"] = 1e3 * gameSeconds / frames;
    state.counters["box2d_ms"] = 1e3 * librarySeconds / frames;
    state.counters["box2d_in_frame_ms"] = 1e3 * libraryInFrames / frames;
    state.counters["ratio"] = librarySeconds > 0 ? gameSeconds / librarySeconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int count : {10, 20, 40, 80})
        // Each iteration is 2 x 30 frames; a fixed count keeps every size to a few seconds.
        benchmark::RegisterBenchmark("BM_FieldFrame", BM_FieldFrame)
            ->Arg(count)
            ->Iterations(std::max(10, 800 / count))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
