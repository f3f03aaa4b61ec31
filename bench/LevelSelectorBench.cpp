// Cost of the first template asked for on a launch (a fresh provider with four templates)
// by the level number a player stands at. Baseline in the same run: level 100, an early
// player. Numbers past the selector's walk limit (10,000) must cost what the limit does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "engine/app/App.h"
#include "engine/core/Prefab.h"
#include "framework/LevelProvider.h"

using namespace blob;
using Hypercasual::Core::LevelProvider;

namespace {

void FirstTemplateOfALaunch(benchmark::State& state) {
    const auto level = static_cast<std::int32_t>(state.range(0));
    App app(AppConfig{});
    Prefab a{"A", nullptr}, b{"B", nullptr}, c{"C", nullptr}, d{"D", nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        auto* provider = app.GetScene().CreateNode("provider")->AddComponent<LevelProvider>();
        provider->levels = {&a, &b, &c, &d};
        provider->Initialize();
        state.ResumeTiming();
        benchmark::DoNotOptimize(provider->Provide(level));
        state.PauseTiming();
        state.counters["map entries"] = static_cast<double>(provider->map.size());
        app.GetScene().Destroy(&provider->GetNode());
        app.RunFrames(1);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(FirstTemplateOfALaunch)
    ->Arg(100)  // baseline
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(std::numeric_limits<std::int32_t>::max())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
