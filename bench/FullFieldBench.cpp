// One whole game frame on a full field: the real game scene (stage, gate and locks,
// launcher, field manager, screens) with its field filled up to the tops of its walls,
// against the physics library stepping the same world alone, the same number of steps, in
// the same run.
//
// The player stands at the last stage of the classic list, whose locks want a 256 and a
// 512, so the pile stays on the shut gate while the bot plays on. The field is filled
// through the blob makers' own spawn sequence, two blobs of steps 1 to 4 a row over the
// pile, towards 40 blobs; the stage's walls (the gate to 24 units over the stage's top,
// 10 wide) hold about 25 to 30 of them before the pile reaches their tops, and the fill
// stops there. BM_FullField/play:1 times play on it (drops and merges, the count
// drifting); BM_FullField/play:0 the same field with the bot stopped and the pile at rest.
//
// frame_ms is the game frame, box2d_ms the library alone on as many steps, `ratio` the
// one over the other (goal: at most 1.15); box2d_in_frame_ms is the library's share inside
// the game frame. BLOB_BENCH_RENDER=1 adds the renderer's CPU side
// (on Mesa's no-op driver; BLOB_BENCH_RASTER=1 keeps the software rasteriser).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

#include "app/GameBot.h"
#include "engine/app/App.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/store/KeyValueStore.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/level/LevelController.h"
#include "game/level/StageTemplates.h"
#include "support/AllocCounter.h"
#include "support/GameBench.h"

using namespace blob;

namespace {

constexpr int FIELD_BLOBS = 40;  // what the fill aims at; the walls stop it first
constexpr int LAST_CLASSIC_STAGE = 12;   // "Grand Gate", locks 8 and 9
constexpr float ROW_PITCH = 4.0f;
constexpr const char* STAGE_KEY = "stagePrefsName";  // where LevelController keeps the stage

int Particles() {
    int n = 0;
    for (const BlobComputer* b : BlobManager::Instance()->Blobs()) n += static_cast<int>(b->BlobParticles().size());
    return n;
}

float PileTop() {
    float top = std::numeric_limits<float>::lowest();
    for (const BlobComputer* b : BlobManager::Instance()->Blobs()) top = std::max(top, b->GetNode().Position().y);
    return top;
}

class FullField {
public:
    FullField() {
        bench::GameOptions o;
        o.renderer = bench::RendererWanted();
        o.beforeLoad = [] { Prefs::SetInt(STAGE_KEY, LAST_CLASSIC_STAGE); };
        m_game = std::make_unique<bench::Game>(o);
        App& app = m_game->app();
        app.RunFrames(120);  // the stage is built and framed, the first drops are in
        const Node* stage = LevelController::Instance() ? LevelController::Instance()->CurrentLevel() : nullptr;
        const Node* gate = stage ? stage->Find("Finish") : nullptr;
        const Node* beginning = stage ? stage->Find("Beginning") : nullptr;
        m_gateY = gate ? gate->Position().y : PileTop();
        m_wallTop = (beginning ? beginning->Position().y : 0.0f) + StageField{}.wallAbove;
        TopUp();
    }

    // Fills the field towards 40 blobs: two a row just over the pile (or the gate), steps
    // set so that neighbours differ, each wave left to settle; no higher than the walls,
    // which a full field must never spill over.
    void TopUp() {
        App& app = m_game->app();
        for (int round = 0; round < 30 && bench::BlobCount() < FIELD_BLOBS; ++round) {
            const float base = std::max(m_gateY, PileTop()) + 3.0f;
            const int rows = std::min(2, static_cast<int>((m_wallTop - 2.0f - base) / ROW_PITCH) + 1);
            if (rows <= 0) break;
            const int wave = std::min(FIELD_BLOBS - bench::BlobCount(), 2 * rows);
            for (int k = 0; k < wave; ++k) {
                const int row = k / 2, side = k % 2;
                const int step = 1 + (2 * (row + round) + side) % 4;
                SoftBodyScene::SpawnBlob(step, {side ? 2.4f : -2.4f, base + ROW_PITCH * static_cast<float>(row)});
            }
            app.RunFrames(180);
        }
        app.RunFrames(300);
    }

    App& app() { return m_game->app(); }
    bool Rendering() const { return m_game->Rendering(); }
    void SetBot(bool on) {
        if (auto* bot = app().GetScene().FindObjectOfType<GameBot>(true)) bot->SetEnabled(on);
    }
    float GateY() const { return m_gateY; }

private:
    std::unique_ptr<bench::Game> m_game;
    float m_gateY = 0, m_wallTop = 0;
};

FullField& Field() {
    static FullField field;
    return field;
}

void BM_FullField(benchmark::State& state) {
    constexpr int BLOCK = 30;
    const bool play = state.range(0) != 0;
    FullField& field = Field();
    field.SetBot(play);
    field.TopUp();
    App& app = field.app();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    double gameSeconds = 0, librarySeconds = 0, libraryInFrames = 0;
    std::uint64_t allocations = 0;
    std::int64_t steps = 0, blobs = 0, lowest = FIELD_BLOBS;
    const std::int64_t stage0 = LevelController::Instance()->CurrentStage();
    for (auto _ : state) {
        world.ResetLibraryClock();
        const auto steps0 = world.StepCount();
        const auto allocs0 = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < BLOCK; ++f) app.Tick();
        const double frameTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::AllocationCount() - allocs0;
        steps += world.StepCount() - steps0;
        libraryInFrames += world.LibrarySeconds();
        gameSeconds += frameTime;
        blobs += bench::BlobCount();
        lowest = std::min<std::int64_t>(lowest, bench::BlobCount());
        state.SetIterationTime(frameTime / BLOCK);
        librarySeconds += bench::LibraryAloneSeconds(world.StepCount() - steps0);
    }
    const double frames = double(state.iterations()) * BLOCK;
    state.counters["blobs"] = double(blobs) / double(state.iterations());
    state.counters["blobs_min"] = double(lowest);
    state.counters["particles"] = Particles();
    state.counters["stages_passed"] = double(LevelController::Instance()->CurrentStage() - stage0);
    state.counters["steps/frame"] = double(steps) / frames;
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["frame_ms"] = 1e3 * gameSeconds / frames;
    state.counters["box2d_ms"] = 1e3 * librarySeconds / frames;
    state.counters["box2d_in_frame_ms"] = 1e3 * libraryInFrames / frames;
    state.counters["ratio"] = librarySeconds > 0 ? gameSeconds / librarySeconds : 0;
    state.counters["renderer"] = field.Rendering() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each iteration is 30 frames (2 x 30 with the baseline): 60 of them, 30 s of game time.
    benchmark::RegisterBenchmark("BM_FullField", BM_FullField)
        ->ArgName("play")
        ->Arg(1)
        ->Arg(0)
        ->Iterations(60)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
