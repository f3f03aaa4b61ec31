#include "support/GameBench.h"

#include <cstdlib>
#include <string>

#include "app/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/services/RemoteConfigLoader.h"

namespace blob::bench {
namespace {

RegionalSdkOptions AutoClosingAds() {
    RegionalSdkOptions o;
    o.autoClose = true;  // as in headless and bot runs of the game
    return o;
}

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::string(v) == value;
}

}  // namespace

bool RendererWanted() {
    if (!EnvIs("BLOB_BENCH_RENDER", "1")) return false;
    if (!EnvIs("BLOB_BENCH_RASTER", "1")) {
        setenv("GALLIUM_NOOP", "1", 0);
        // Without Mesa's threaded context: over the no-op driver it never swaps a buffer's
        // storage, so it crashed on a part-upload into a buffer still in use (the UI's, once
        // it shrinks) and leaks the storage of every whole-buffer upload.
        setenv("GALLIUM_THREAD", "0", 0);
    }
    return true;
}

Game::Game(const GameOptions& options) : m_regionalSdk(AutoClosingAds()) {
    Log::SetEnabled(false);
    RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, AbBonusConfig{});
    AppConfig cfg;
    cfg.headlessSize = {1080, 1920};
    cfg.seed = options.seed;
    m_app = std::make_unique<App>(cfg);
    m_app->GetScene().AddSystem(&m_sdkPump);
    m_app->GetScene().AddSystem(&m_regionalPump);
    m_input.Connect(*m_app, 160);
    if (options.renderer) m_renderer = std::make_unique<RenderSystem>(m_app->GetScene());
    if (options.beforeLoad) options.beforeLoad();
    GameSceneOptions scene;
    scene.bot = options.bot;
    RegisterGameScene(*m_app, scene);
    m_app->LoadSceneNow("game");
}

Game::~Game() {
    m_renderer.reset();
    m_app->GetScene().RemoveSystem(&m_regionalPump);
    m_app->GetScene().RemoveSystem(&m_sdkPump);
    m_app.reset();
}

int BlobCount() { return BlobManager::Instance() ? static_cast<int>(BlobManager::Instance()->Blobs().size()) : 0; }

double LibraryAloneSeconds(std::int64_t steps) {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const float step = Time::FixedDeltaTime();
    world.ResetLibraryClock();
    for (; steps > 0; --steps) {
        for (BlobComputer* b : BlobManager::Instance()->Blobs()) {
            b->MeasureNormalsAndArea();
            b->ApplyPressure();
        }
        world.StepLibraryOnly(step);
    }
    return world.LibrarySeconds();
}

}  // namespace blob::bench
