// The renderer's own CPU work for a full field: 40 skinned, outlined blobs, a label on
// each, and a full screen of UI quads. Baseline: the same frame's bone animation alone,
// which the renderer's time comes on top of. Counters: draw calls, heap allocations per
// frame (steady state, after warm-up), the batching time without GL calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSamples.h"
#include "engine/render/RenderSystem.h"
#include "support/AllocCounter.h"

namespace {

using namespace blob;

struct Field {
    std::unique_ptr<App> app;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<samples::SampleBlob> blobs;
    std::unique_ptr<samples::SampleUi> ui;
    float t = 0;

    Field(int blobCount, int uiQuads) {
        Log::SetEnabled(false);
        AppConfig cfg;
        cfg.headlessSize = {1080, 1920};
        app = std::make_unique<App>(cfg);
        RenderSystem::Config rc;
        rc.quality = RenderQuality::High();
        rc.quality.renderScale = 0.5f;  // the GPU side is not what is measured here
        if (const char* s = std::getenv("BLOB_BENCH_MSAA")) rc.quality.msaaSamples = std::atoi(s);  // to compare
        renderer = std::make_unique<RenderSystem>(app->GetScene(), rc);
        Camera* cam = samples::AddCamera(app->GetScene(), 30, false, 60, Color::FromHex(0x7ec8e3));
        samples::AddSunLight(app->GetScene());
        blobs = samples::AddBlobs(app->GetScene(), blobCount, 32, true);
        ui = std::make_unique<samples::SampleUi>(cam, &blobs, uiQuads);
        UiBatch::AddSource(ui.get());
    }
    ~Field() {
        UiBatch::RemoveSource(ui.get());
        renderer.reset();
        app.reset();
    }
    void Animate() {
        t += 1.0f / 60.0f;
        samples::WobbleBlobs(blobs, t);
    }
};

void BM_BoneAnimationOnly(benchmark::State& state) {
    Field f(40, 400);
    for (auto _ : state) {
        f.Animate();
        for (auto& b : f.blobs) benchmark::DoNotOptimize(b.bones.back()->LocalToWorld());
    }
}
BENCHMARK(BM_BoneAnimationOnly)->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
    Field f(40, 400);
    if (!f.renderer->IsAvailable()) {
        state.SkipWithError("no headless GL");
        return;
    }
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers and caches reach their size
        f.Animate();
        f.renderer->OnRender();
        f.renderer->Finish();
    }
    std::uint64_t allocs = 0;
    double build = 0;
    for (auto _ : state) {
        f.Animate();
        const std::uint64_t a0 = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        f.renderer->OnRender();
        const auto t1 = std::chrono::steady_clock::now();
        allocs += bench::AllocationCount() - a0;
        build += f.renderer->Stats().buildMs;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        f.renderer->Finish();  // rasterising is the GPU's work, kept out of the timing
    }
    const double n = double(state.iterations());
    const RenderStats& s = f.renderer->Stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["uiQuads"] = s.uiQuads;
    state.counters["bones"] = s.bones;
    state.counters["allocsPerFrame"] = double(allocs) / n;
    state.counters["batchingMs"] = build / n;
}
BENCHMARK(BM_RenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
