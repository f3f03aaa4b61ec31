// Cost of the engine's frame for many small components and many waiting routines, each
// beside a baseline doing the same work without the engine, plus heap allocations per
// frame in steady state (operator new is counted for the whole program).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "support/AllocCounter.h"

using namespace blob;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += Time::DeltaTime();
        GetNode().SetLocalPosition({angle, 0, 0});
    }
};

// The same work as Spinner, as a plain virtual call over a contiguous array.
struct PlainSpinner {
    virtual ~PlainSpinner() = default;
    virtual void Update(float dt) {
        angle += dt;
        position = Vector3(angle, 0, 0);
    }
    float angle = 0;
    Vector3 position{0};
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}

void BM_Frame_2000Nodes(benchmark::State& state) {
    App app(AppConfig{});
    for (int i = 0; i < 2000; ++i) app.GetScene().CreateNode("n")->AddComponent<Spinner>();
    app.RunFrames(10);  // starts and warm-up
    const auto before = bench::AllocationCount();
    for (auto _ : state) app.Tick();
    ReportAllocations(state, before);
}
BENCHMARK(BM_Frame_2000Nodes);

void BM_Baseline_2000PlainObjects(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainSpinner>> objects;
    for (int i = 0; i < 2000; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        for (auto& o : objects) o->Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(objects.front()->position);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Baseline_2000PlainObjects);

struct Waiter : Component {
    int wakes = 0;
    void Start() override {
        StartRoutine([](Waiter* w) -> Routine {
            for (;;) {
                co_await WaitSeconds(0.25f);
                ++w->wakes;
            }
        }(this));
    }
};

void BM_Frame_1000RoutinesWaitingOnTime(benchmark::State& state) {
    App app(AppConfig{});
    Node* n = app.GetScene().CreateNode("waiters");
    for (int i = 0; i < 1000; ++i) n->AddComponent<Waiter>();
    app.RunFrames(10);
    const auto before = bench::AllocationCount();
    for (auto _ : state) app.Tick();
    ReportAllocations(state, before);
}
BENCHMARK(BM_Frame_1000RoutinesWaitingOnTime);

// The same waits as hand-written timers checked every frame.
void BM_Baseline_1000Timers(benchmark::State& state) {
    std::vector<double> due(1000, 0.25);
    std::vector<int> wakes(1000, 0);
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        for (std::size_t i = 0; i < due.size(); ++i)
            if (now >= due[i]) {
                due[i] = now + 0.25;
                ++wakes[i];
            }
        benchmark::DoNotOptimize(wakes.data());
    }
}
BENCHMARK(BM_Baseline_1000Timers);

}  // namespace

BENCHMARK_MAIN();
