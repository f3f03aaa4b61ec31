#pragma once
// What the game frame benchmarks share: the real game scene as the game binds it, and
// the baseline they are measured against.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "ports/PublisherSdkPump.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

namespace blob::bench {

struct GameOptions {
    std::uint64_t seed = 0;
    bool bot = true;
    // The renderer on this process's GL (see RendererWanted); its CPU side is then timed.
    bool renderer = false;
    // Runs on the fresh store before the scene loads: where a benchmark puts saved progress.
    std::function<void()> beforeLoad;
};

// BLOB_BENCH_RENDER=1: with the renderer. On Mesa's no-op driver, run in the calling
// thread, unless BLOB_BENCH_RASTER=1 keeps the software rasteriser (whose pixel work then
// lands in the time). Call before anything makes the GL context.
bool RendererWanted();

// The game scene "game", loaded, with both advertising SDKs bound as the game binds them:
// without them the first advertisement between stages never closes and the frames are a
// paused game.
class Game {
public:
    explicit Game(const GameOptions& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    App& app() { return *m_app; }
    bool Rendering() const { return m_renderer && m_renderer->IsAvailable(); }

private:
    Hypercasual::Core::HeadlessPublisherSdk m_sdk;
    Hypercasual::Core::PublisherSdkBinding m_sdkBinding{m_sdk};
    Hypercasual::Core::PublisherSdkPump m_sdkPump;
    HeadlessRegionalAdsSdk m_regionalSdk;
    RegionalAdsSdkBinding m_regionalBinding{m_regionalSdk};
    RegionalAdsSdkPump m_regionalPump;
    Input m_input;
    std::unique_ptr<App> m_app;
    std::unique_ptr<RenderSystem> m_renderer;
};

int BlobCount();

// The baseline: `steps` library steps of the world as it stands. Between them, untimed,
// the blobs measure and push as in play, so the library keeps stepping the same living
// pile. Returns the library's own seconds.
double LibraryAloneSeconds(std::int64_t steps);

}  // namespace blob::bench
