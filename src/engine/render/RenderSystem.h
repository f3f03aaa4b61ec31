#pragma once
// The renderer: a frame system that draws every live camera's view of the renderers into
// an offscreen frame (multisampled and scaled as the quality says), the UI batch on top,
// and then fills the window from it (or keeps it for screenshots when headless).
//
// Batching: mesh and skinned-mesh renderers that share a mesh and an equal material
// (colours "_Color", "_BaseColor", "_EmissionColor" go per object) draw in one instanced
// call; outlines of all such objects in one more; sprites, lines and particles share one
// vertex stream and draw per material in runs of up to eight textures; the UI likewise.
//
// Headless, the renderer makes the process-wide EGL context current; where none can be
// made it stays unavailable (IsAvailable() false, a log line says why) and draws nothing,
// while components keep working.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiBatch.h"

namespace blob {

class Camera;
class FrameRenderer;

class RenderSystem : public FrameSystem {
public:
    struct Config {
        std::string shaderDirectory;  // empty: assets/shaders beside the executable
        RenderQuality quality = RenderQuality::ForPlatform(CurrentPlatform());
    };

    // Registers itself with `scene`; unregisters when destroyed.
    explicit RenderSystem(Scene& scene, Config config);
    explicit RenderSystem(Scene& scene) : RenderSystem(scene, Config{}) {}
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Find(Scene& scene) { return scene.GetSystem<RenderSystem>(); }

    bool IsAvailable() const { return m_available; }
    const std::string& UnavailableReason() const { return m_reason; }

    // The UI quads of this frame (see UiBatch.h).
    UiBatch& Ui() { return m_ui; }

    const RenderQuality& Quality() const { return m_quality; }
    void SetQuality(const RenderQuality& quality);

    const RenderStats& Stats() const { return m_stats; }
    // Wall time of the last OnRender on the calling thread, milliseconds.
    double LastFrameMilliseconds() const { return m_lastMs; }

    // The last rendered frame, RGBA, top row first, at the offscreen resolution.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // Writes the last frame as PNG; false (and a log line) if it cannot.
    bool SaveScreenshot(const std::string& path) const;
    // Saves a PNG of the frame whose Time::FrameCount() is `frame` (1 = the first frame).
    void RequestScreenshot(std::string path, std::int64_t frame);
    bool ScreenshotDone() const { return m_shotDone; }

    void OnRender() override;
    // Waits until the GPU has finished every draw issued so far (benchmarks, captures).
    void Finish() const;

    static std::string DefaultShaderDirectory();

private:
    static constexpr std::int64_t SHOT_WARM_FRAMES = 3;  // drawn before a headless shot
    Scene& m_scene;
    RenderQuality m_quality;
    UiBatch m_ui;
    RenderStats m_stats;
    std::unique_ptr<FrameRenderer> m_frame;
    bool m_available = false;
    std::string m_reason;
    double m_lastMs = 0;
    std::string m_shotPath;
    std::int64_t m_shotFrame = -1;
    bool m_shotDone = false;
};

}  // namespace blob
