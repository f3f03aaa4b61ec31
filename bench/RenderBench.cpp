// The renderer's own CPU work for a full field: 40 skinned, outlined blobs, a number label
// on each (outlined glyphs of the game's font) and a full screen of UI (panels, icons and
// captions from the UI atlas), as the UI hands them to the renderer's UI batch.
//
// Baselines in the same run: an empty frame (clear and present of the offscreen frame,
// the fixed cost of any frame) and the bone animation alone, which the game pays anyway.
// Counters: draw calls, heap allocations per frame in steady state (after warm-up), and
// the share of the frame spent batching (no GL calls).
//
// The GPU's work is not what is measured: by default the process runs Mesa's no-op driver
// (GALLIUM_NOOP), so the time is our batching plus the GL calls' own CPU cost, as on a
// phone where a real GPU rasterises. BLOB_BENCH_RASTER=1 keeps llvmpipe, whose vertex and
// pixel work then lands in the time too; BLOB_BENCH_SHOT=FILE.png saves the frame (raster only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSamples.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiResources.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobRenderer.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/SoftBodyScene.h"
#include "support/AllocCounter.h"

namespace {

using namespace blob;

constexpr int BLOBS = 40;
// The UI's picture record (an atlas region with a size); its name is the UI's business.
using UiPicture = std::remove_cvref_t<decltype(*std::declval<SpriteLibrary&>().Find(""))>;

// Glyphs and icons as the UI draws them: quads with regions of the shared atlas, whose
// pages become textures here (brought up to date when the atlas changes).
class FieldUi : public UiDrawSource {
public:
    FieldUi(const Camera* camera, const std::vector<samples::SampleBlob>* blobs)
        : m_res(UiResources::Get()), m_camera(camera), m_blobs(blobs) {
        const char* numbers[] = {"2", "4", "8", "16", "32", "64", "128", "256", "512", "1K", "2K", "4K"};
        for (int i = 0; i < BLOBS; ++i) Lay(m_labels.emplace_back(), numbers[i % 12], LABEL_SIZE, {160, 80});
        const char* captions[] = {"Play", "Shop", "Skins", "Gifts", "Daily", "Sound", "Music", "Ranks"};
        for (const char* c : captions) Lay(m_captions.emplace_back(), c, CAPTION_SIZE, {200, 50});
        const char* icons[] = {"play", "shop", "star", "gift", "calendar", "sound", "music", "trophy"};
        for (const char* name : icons) m_icons.push_back(m_res.Sprites().Find(name));
        m_panel = m_res.Sprites().Find("rounded");
    }

    void DrawUi(UiBatch& b) override {
        const Vector2 screen = b.ScreenSize();
        // A full screen of buttons: panel, icon and caption in each of 8 x 14 cells, under a top bar.
        const float cw = screen.x / 8, ch = (screen.y - 160) / 14;
        b.AddRect({0, screen.y - 160, screen.x, 160}, Color(0.1f, 0.1f, 0.2f, 0.85f), Page(0), WhiteUv());
        for (int i = 0; i < 8 * 14; ++i) {
            const float x = float(i % 8) * cw, y = float(i / 8) * ch;
            Image(b, m_panel, {x + 4, y + 4, cw - 8, ch - 8}, Color(1, 1, 1, 0.25f));
            Image(b, m_icons[std::size_t(i) % m_icons.size()], {x + cw * 0.3f, y + ch * 0.35f, cw * 0.4f, cw * 0.4f},
                  Color::White());
            const Label& c = m_captions[std::size_t(i) % m_captions.size()];
            Glyphs(b, c, {x + (cw - c.box.x) / 2, y + 4}, CAPTION_SIZE, 0, Color(0.2f, 0.2f, 0.3f, 1));
        }
        // A number on every blob, outlined as blob labels are.
        for (std::size_t i = 0; i < m_blobs->size(); ++i) {
            const Vector3 p = m_camera->WorldToScreenPoint((*m_blobs)[i].node->Position());
            const Label& l = m_labels[i];
            const Vector2 min{p.x - l.box.x / 2, p.y - l.box.y / 2};
            Glyphs(b, l, min, LABEL_SIZE, 6, Color(0.1f, 0.1f, 0.1f, 1));
            Glyphs(b, l, min, LABEL_SIZE, 0, Color::White());
        }
        SyncPages();
    }

private:
    static constexpr float LABEL_SIZE = 64, CAPTION_SIZE = 30;
    struct Label {
        TextLayout layout;
        Vector2 box;
    };

    void Lay(Label& l, const char* text, float size, Vector2 box) {
        TextSettings s;
        s.fontSize = size;
        s.wrap = false;
        l.box = box;
        l.layout.Build(m_res.DefaultFont(), text, s, box);
    }
    Vector4 Uv(const AtlasRegion& r) const {
        const float inv = 1.0f / float(m_res.Atlas().PageSize());
        return {float(r.x) * inv, float(r.y) * inv, float(r.x + r.width) * inv, float(r.y + r.height) * inv};
    }
    // The middle of the atlas' white block, so filtering never reaches its edge.
    Vector4 WhiteUv() {
        const AtlasRegion& r = m_res.Atlas().White();
        const float inv = 1.0f / float(m_res.Atlas().PageSize());
        const Vector2 c{(float(r.x) + float(r.width) * 0.5f) * inv, (float(r.y) + float(r.height) * 0.5f) * inv};
        return {c.x, c.y, c.x, c.y};
    }
    void Image(UiBatch& b, const UiPicture* sprite, const UiRect& r, const Color& c) {
        if (sprite) b.AddRect(r, c, Page(sprite->region.page), Uv(sprite->region));
    }
    void Glyphs(UiBatch& b, const Label& l, Vector2 boxMin, float size, float outlinePx, const Color& c) {
        Font& font = m_res.DefaultFont();
        for (const LaidGlyph& g : l.layout.Glyphs()) {
            const GlyphEntry& e = font.Glyph(g.face, g.glyph, int(size), outlinePx);
            if (!e.region.Valid()) continue;
            const Vector2 pen = glm::round(boxMin + g.pen);
            const float top = pen.y + float(e.top);
            b.AddRect({pen.x + float(e.left), top - float(e.region.height), float(e.region.width), float(e.region.height)},
                      c, Page(e.region.page), Uv(e.region));
        }
    }
    const Texture* Page(int page) {
        while (int(m_pages.size()) <= page) {
            const int n = m_res.Atlas().PageSize();
            m_pages.push_back(Texture::FromPixels(n, n, nullptr));
            m_versions.push_back(0);
        }
        return m_pages[std::size_t(page)].get();
    }
    void SyncPages() {
        TextureAtlas& atlas = m_res.Atlas();
        for (int p = 0; p < int(m_pages.size()) && p < atlas.PageCount(); ++p) {
            if (m_versions[std::size_t(p)] == atlas.Version(p)) continue;
            m_versions[std::size_t(p)] = atlas.Version(p);
            m_pages[std::size_t(p)]->Update(0, 0, atlas.PageSize(), atlas.PageSize(), atlas.Pixels(p));
        }
    }

    UiResources& m_res;
    const Camera* m_camera;
    const std::vector<samples::SampleBlob>* m_blobs;
    std::vector<Label> m_labels, m_captions;
    std::vector<const UiPicture*> m_icons;
    const UiPicture* m_panel = nullptr;
    std::vector<TextureRef> m_pages;
    std::vector<std::uint32_t> m_versions;
};

struct Field {
    std::unique_ptr<App> app;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<samples::SampleBlob> blobs;
    std::unique_ptr<FieldUi> ui;
    float t = 0;

    explicit Field(bool populated) {
        Log::SetEnabled(false);
        AppConfig cfg;
        cfg.headlessSize = {1080, 1920};
        app = std::make_unique<App>(cfg);
        RenderSystem::Config rc;
        rc.quality = RenderQuality::High();
        renderer = std::make_unique<RenderSystem>(app->GetScene(), rc);
        Camera* cam = samples::AddCamera(app->GetScene(), 30, false, 60, Color::FromHex(0x7ec8e3));
        if (!populated) return;
        samples::AddSunLight(app->GetScene());
        blobs = samples::AddBlobs(app->GetScene(), BLOBS, 32, true);
        ui = std::make_unique<FieldUi>(cam, &blobs);
        UiBatch::AddSource(ui.get());
    }
    ~Field() {
        if (ui) UiBatch::RemoveSource(ui.get());
        renderer.reset();
        app.reset();
    }
    void Animate() {
        t += 1.0f / 60.0f;
        samples::WobbleBlobs(blobs, t);
    }
};

void RenderFrames(benchmark::State& state, Field& f) {
    if (!f.renderer->IsAvailable()) {
        state.SkipWithError("no headless GL");
        return;
    }
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers, caches and glyphs reach their size
        f.Animate();
        f.renderer->OnRender();
        f.renderer->Finish();
    }
    if (const char* shot = std::getenv("BLOB_BENCH_SHOT")) f.renderer->SaveScreenshot(shot);  // to see what is timed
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
        f.renderer->Finish();  // whatever the driver still has to do stays out of the time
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

void BM_EmptyFrame(benchmark::State& state) {
    Field f(false);
    RenderFrames(state, f);
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BoneAnimationOnly(benchmark::State& state) {
    Field f(true);
    for (auto _ : state) {
        f.Animate();
        for (auto& b : f.blobs) benchmark::DoNotOptimize(b.bones.back()->LocalToWorld());
    }
}
BENCHMARK(BM_BoneAnimationOnly)->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
    Field f(true);
    RenderFrames(state, f);
}
BENCHMARK(BM_RenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// 40 resting blobs in the game's tube, settled before the renderer exists (so settling
// draws nothing), then a merge's worth of droplets that stay in the air while timed.
struct BlobField {
    static constexpr int COUNT = 40;
    std::unique_ptr<App> app;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<BlobRenderer*> renderers;

    explicit BlobField(std::int32_t skin) {
        Log::SetEnabled(false);
        AppConfig cfg;
        cfg.headlessSize = {1080, 1920};
        app = std::make_unique<App>(cfg);
        SoftBodySceneOptions o;
        o.tubeHeight = 30.0f + 4.0f * COUNT;
        o.outlines = true;  // the demo's camera on the tube
        SoftBodyScene::Build(app->GetScene(), o);
        app->Tick();
        ObjectPool::Get().Prewarm(BlobTemplates::Connection(), 4 * COUNT);
        for (int round = 0; round < 8 && Blobs() < COUNT; ++round) {
            const int row0 = (Blobs() + 1) / 2;
            for (int i = Blobs(), k = 0; i < COUNT; ++i, ++k) {
                const int row = row0 + k / 2 + round * 2, side = k % 2;
                SoftBodyScene::SpawnBlob(1 + (2 * row + side) % 5, {side ? 2.45f : -2.45f, 2.6f + 4.7f * float(row)});
            }
            app->RunFrames(600);
        }
        app->RunFrames(300);
        for (int i = 0; i < BlobComputer::SPLASH_COUNT; ++i) {
            auto* drop = ObjectPool::Get().Spawn<BlobSplashParticle>(BlobTemplates::SplashDrop(), {0, 20, 0}, Quaternion(1, 0, 0, 0));
            drop->duration = 1e9f;
            drop->SetSize(1 + i % 5);
        }
        // Dressed as the field manager dresses the field on a skin change.
        BlobColorUtility::Instance()->ChangeSkin(skin);
        for (BlobComputer* b : BlobManager::Instance()->Blobs()) renderers.push_back(b->GetComponent<BlobRenderer>());
        for (BlobRenderer* r : renderers) r->UpdateMaterial();
        app->Tick();  // the end of the frame takes the replaced shells away
        RenderSystem::Config rc;
        rc.quality = RenderQuality::High();
        renderer = std::make_unique<RenderSystem>(app->GetScene(), rc);
    }
    ~BlobField() {
        renderer.reset();
        app.reset();
    }
    static int Blobs() { return int(BlobManager::Instance()->Blobs().size()); }
    void LayBones() {
        for (BlobRenderer* r : renderers) r->LayBones();
    }
};

void BM_BlobField(benchmark::State& state) {
    BlobField f(static_cast<std::int32_t>(state.range(0)));
    if (!f.renderer->IsAvailable()) {
        state.SkipWithError("no headless GL");
        return;
    }
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers, caches and glyphs reach their size
        f.LayBones();
        f.renderer->OnRender();
        f.renderer->Finish();
    }
    if (const char* shot = std::getenv("BLOB_BENCH_FIELD_SHOT")) f.renderer->SaveScreenshot(shot);
    std::uint64_t allocs = 0;
    double layout = 0, submit = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        f.LayBones();
        const auto t1 = std::chrono::steady_clock::now();
        f.renderer->OnRender();
        const auto t2 = std::chrono::steady_clock::now();
        allocs += bench::AllocationCount() - a0;
        layout += std::chrono::duration<double, std::milli>(t1 - t0).count();
        submit += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        f.renderer->Finish();
    }
    const double n = double(state.iterations());
    const RenderStats& s = f.renderer->Stats();
    state.counters["blobs"] = double(f.renderers.size());
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["bones"] = s.bones;
    state.counters["boneLayoutMs"] = layout / n;
    state.counters["submitMs"] = submit / n;
    state.counters["allocsPerFrame"] = double(allocs) / n;
}
// The plain skin, and the fur skin with its ten shells a blob.
BENCHMARK(BM_BlobField)->Arg(0)->Arg(BlobColorUtility::FUR_SKIN_ID)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Before the first EGL call: the driver is chosen when the display opens.
    const char* raster = std::getenv("BLOB_BENCH_RASTER");
    if (!raster || std::string(raster) != "1") setenv("GALLIUM_NOOP", "1", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
