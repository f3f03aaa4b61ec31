#pragma once
// A headless app with a renderer and a small offscreen screen, for render tests. Tests
// that need pixels call RequireGl() first: without an EGL display they skip, saying why.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "support/TestApp.h"

// Skips the calling test when no EGL display can be had (CI without Mesa's drivers).
#define REQUIRE_GL()                                                                            \
    if (!renderer->IsAvailable())                                                               \
    GTEST_SKIP() << "headless OpenGL ES is unavailable (" << renderer->UnavailableReason()      \
                 << "); install libegl-mesa0 and libgl1-mesa-dri to run the render tests"

namespace blob::test {

inline AppConfig SmallScreen(int w, int h) {
    AppConfig c;
    c.headlessSize = {float(w), float(h)};
    return c;
}

class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int w = 160, int h = 240) : t(SmallScreen(w, h)) {
        RenderSettings::Reset();
        RenderSystem::Config cfg;
        cfg.shaderDirectory = std::string(BLOB_TEST_SOURCE_DIR) + "/assets/shaders";
        cfg.quality = RenderQuality::Low();
        cfg.quality.renderScale = 1.0f;
        cfg.quality.outlines = true;
        cfg.quality.particleDensity = 1.0f;
        renderer = std::make_unique<RenderSystem>(t.scene(), cfg);
    }
    ~RenderFixture() override { renderer.reset(); }


    // A camera at z = -10 looking at the origin.
    Camera* MakeCamera(bool ortho = true, float orthoSize = 3, Color bg = Color::FromHex(0x203040)) {
        Node* n = t.scene().CreateNode("camera");
        n->SetTag("MainCamera");
        n->SetPosition({0, 0, -10});
        auto* c = n->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        c->SetOrthographicSize(orthoSize);
        c->SetBackgroundColor(bg);
        return c;
    }
    Light* MakeLight() {
        Node* n = t.scene().CreateNode("light");
        n->SetLocalEulerAngles({30, -30, 0});  // from the upper left, into the screen
        return n->AddComponent<Light>();
    }

    struct Pixel {
        int r, g, b, a;
    };
    Pixel At(int x, int yFromTop) {
        if (pixels.empty()) renderer->ReadPixels(pixels, width, height);
        const std::uint8_t* p = &pixels[(std::size_t(yFromTop) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Render() {
        pixels.clear();
        t.Frame();
    }

    TestApp t;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace blob::test
