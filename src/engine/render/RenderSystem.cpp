/*
 * Connects the scene's frame loop to FrameRenderer. The constructor registers with the scene, gets
 * a GL context when headless and only then builds the FrameRenderer; OnRender hands it the
 * quality, screen size and UI batch each frame. Each path through OnRender empties the UI batch,
 * or quads would pile up from frame to frame. A requested screenshot is saved right after its
 * frame is drawn.
 */
#include "engine/render/RenderSystem.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessGl.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace blob {

std::string RenderSystem::DefaultShaderDirectory() {
    std::string base;
    // SDL hands over ownership of this string, hence the SDL_free. On null the base stays empty
    // and the paths are relative to the working directory.
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    // The game sits beside assets/; tests and benchmarks one folder further down.
    for (const char* rel : {"assets/shaders", "../assets/shaders"}) {
        // The error_code overload reports a failed lookup as false instead of throwing.
        std::error_code ec;
        const std::string dir = base + rel;
        if (std::filesystem::exists(dir + "/Standard.vert", ec)) return dir;
    }
    return base + "assets/shaders";
}

RenderSystem::RenderSystem(Scene& scene, Config config) : m_scene(scene), m_quality(config.quality) {
    scene.AddSystem(this);
    const bool headless = !App::Exists() || App::Get().IsHeadless();
    // On failure m_frame stays null and m_available false, but the system stays registered, so
    // OnRender still runs and clears the UI.
    if (headless && !HeadlessGl::MakeCurrent(&m_reason)) {
        Log::Warn("renderer: nothing will be drawn ({})", m_reason);
        return;
    }
    const std::string dir = config.shaderDirectory.empty() ? DefaultShaderDirectory() : config.shaderDirectory;
    m_frame = std::make_unique<FrameRenderer>(dir);
    m_available = true;
    SetQuality(m_quality);
}

RenderSystem::~RenderSystem() {
    m_scene.RemoveSystem(this);
    // The context is made current again first, as destroying the FrameRenderer is GL work. The
    // explicit reset keeps that work inside this body.
    if (m_frame && App::Exists() && App::Get().IsHeadless()) HeadlessGl::MakeCurrent();
    m_frame.reset();
}

void RenderSystem::SetQuality(const RenderQuality& quality) {
    m_quality = quality;
    // The density is static: it applies to every particle system in the process.
    ParticleSystem::SetDensity(quality.particleDensity);
    Log::Info("Set render pipeline to: {}", quality.name);
}

void RenderSystem::OnRender() {
    if (!m_available) {
        m_ui.Clear();
        return;
    }
    const bool headless = !App::Exists() || App::Get().IsHeadless();
    // A headless run draws for its screenshot only: the frames long before it are not
    // looked at, and the software rasteriser made a shot at frame 8000 take minutes.
    if (headless && !m_shotPath.empty() && Time::FrameCount() < m_shotFrame - SHOT_WARM_FRAMES) {
        // With a shot asked for at frame 100, drawing starts at frame 97.
        m_ui.Clear();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    if (headless) HeadlessGl::MakeCurrent();
    const Vector2 screen = App::Exists() ? App::Get().GetPlatform().DrawableSize() : Vector2(1080, 1920);
    const Color clear = App::Exists() ? App::Get().ClearColor() : Color::Black();
    m_frame->Render(m_quality, screen, !headless, clear, m_ui, m_stats);
    m_ui.Clear();
    m_lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Matches exactly one frame number. Clearing the path afterwards means one attempt per
    // request, and m_shotDone stays false if saving failed.
    if (!m_shotPath.empty() && Time::FrameCount() == m_shotFrame) {
        m_shotDone = SaveScreenshot(m_shotPath);
        m_shotPath.clear();
    }
}

void RenderSystem::Finish() const {
    if (m_available) glFinish();
}

void RenderSystem::RequestScreenshot(std::string path, std::int64_t frame) {
    m_shotPath = std::move(path);
    m_shotFrame = frame;
    m_shotDone = false;
}

bool RenderSystem::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!m_available) return false;
    width = m_frame->Target().Width();
    height = m_frame->Target().Height();
    return m_frame->Target().Read(rgba);
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
        Log::Error("screenshot '{}' not written: {}", path, m_reason.empty() ? "nothing rendered yet" : m_reason);
        return false;
    }
    // The surface borrows the pixels, so `px` must outlive it. On little-endian machines ABGR8888
    // means the bytes R, G, B, A in memory.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Log::Error("screenshot '{}' not written: {}", path, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) Log::Info("screenshot written to {} ({}x{})", path, w, h);
    else Log::Error("screenshot '{}' not written: {}", path, IMG_GetError());
    return ok;
}

}  // namespace blob
