// One rendered frame of the blob field (two physics steps with the pressure, trimming,
// measurement, the merge check and the wall check) against the physics library stepping
// the same bodies, joints and contacts the same number of times, for 10 to 80 resting
// blobs of mixed steps. Also heap allocations per frame in steady play.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/SoftBodyScene.h"
#include "support/AllocCounter.h"

using namespace blob;

namespace {

// A tube filled with `count` resting blobs. Steps cycle so that neighbours rarely share a
// step; the field is topped up after merges until it holds `count` blobs, then settles.
struct RestingField {
    std::unique_ptr<App> app;
    explicit RestingField(int count) {
        app = std::make_unique<App>(AppConfig{});
        SoftBodySceneOptions o;
        o.tubeHalfWidth = 5.0f;
        o.tubeHeight = 20.0f + 2.6f * static_cast<float>(count);
        SoftBodyScene::Build(app->GetScene(), o);
        app->Tick();
        static constexpr int steps[] = {1, 3, 2, 4, 1, 5, 3, 2};
        int n = 0;
        for (int round = 0; round < 40 && static_cast<int>(BlobManager::Instance()->Blobs().size()) < count; ++round) {
            while (static_cast<int>(BlobManager::Instance()->Blobs().size()) < count) {
                const int row = n / 2, side = n % 2;
                const float top = 4.0f + 4.6f * static_cast<float>(row);
                SoftBodyScene::SpawnBlob(steps[n % 8], {side ? 2.4f : -2.4f, top});
                ++n;
                app->Tick();
            }
            app->RunFrames(240);  // merges happen here; refill afterwards
        }
        app->RunFrames(600);  // rest
    }
    int Particles() const {
        int p = 0;
        for (const BlobComputer* b : BlobManager::Instance()->Blobs()) p += static_cast<int>(b->BlobParticles().size());
        return p;
    }
};

void Report(benchmark::State& state, const RestingField& field, std::uint64_t allocsBefore) {
    state.counters["blobs"] = static_cast<double>(BlobManager::Instance()->Blobs().size());
    state.counters["particles"] = field.Particles();
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - allocsBefore) / double(state.iterations()));
}

void BM_GameFrame(benchmark::State& state) {
    RestingField field(static_cast<int>(state.range(0)));
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.ResetLibraryClock();
    const auto steps0 = world.StepCount();
    const auto before = bench::AllocationCount();
    for (auto _ : state) field.app->Tick();
    Report(state, field, before);
    state.counters["steps/frame"] = double(world.StepCount() - steps0) / double(state.iterations());
    // The share of the frame spent inside the library's step, measured in this same run.
    state.counters["library_ms/frame"] = 1e3 * world.LibrarySeconds() / double(state.iterations());
}

// The same field stepped by the library alone, twice per iteration like a frame. Between
// iterations (timer paused) the blobs measure and push as in play, so the pile keeps its
// shape and the library sees the same bodies, joints and contacts as in the frame above.
void BM_LibraryOnly(benchmark::State& state) {
    RestingField field(static_cast<int>(state.range(0)));
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const float step = Time::FixedDeltaTime();
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            state.PauseTiming();
            for (BlobComputer* b : BlobManager::Instance()->Blobs()) {
                b->UpdatePosition();
                b->ApplyPressure();
            }
            state.ResumeTiming();
            world.StepLibraryOnly(step);
        }
    }
    Report(state, field, before);
}

BENCHMARK(BM_GameFrame)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryOnly)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
