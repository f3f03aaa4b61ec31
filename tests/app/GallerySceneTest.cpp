// The gallery page, headless: it builds without a warning, its panel goes through its
// notifications, it reaches the screen (UI over the 3D window), and a finger on its
// sound buttons plays each synthesised sound.
#include "app/GalleryScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GalleryLayout.h"
#include "app/GallerySections.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/blobs/InputManager.h"
#include "ports/LogCapture.h"
#include "ports/headless/HapticsRecorder.h"
#include "support/TestApp.h"

namespace blob {
namespace {

constexpr int WIDTH = 360, HEIGHT = 640;

AppConfig SmallScreen() {
    AppConfig c;
    c.headlessSize = {float(WIDTH), float(HEIGHT)};
    return c;
}

class GallerySceneTest : public ::testing::Test {
protected:
    test::LogCapture log;
    test::TestApp t{SmallScreen()};
    Input input;
    AudioSystem audio;
    std::unique_ptr<RenderSystem> renderer;

    GallerySceneTest() {
        input.Connect(t.app(), 160);
        audio.Connect(t.app());
        RenderSystem::Config cfg;
        cfg.shaderDirectory = std::string(BLOB_TEST_SOURCE_DIR) + "/assets/shaders";
        renderer = std::make_unique<RenderSystem>(t.scene(), cfg);
        HapticsRecorder::Shared().Clear();
        BuildGalleryScene(t.scene());
    }
    ~GallerySceneTest() override {
        renderer.reset();
        RenderSettings::Reset();
        PanelManager::ResetInstance();
        InputManager::ResetInstance();
    }

    // Screen pixel (origin bottom-left) at a point of a widget, 0..1 across its rectangle.
    Vector2 PixelOf(const char* node, Vector2 at = {0.5f, 0.5f}) {
        Node* n = t.scene().Find(node);
        EXPECT_NE(n, nullptr) << node;
        if (!n) return {0, 0};
        const UiFrame f = n->GetComponent<RectTransform>()->CanvasFrame();
        const Canvas* canvas = t.scene().FindObjectOfType<Canvas>();
        return canvas->CanvasToScreen(f.CanvasMin() + (f.CanvasMax() - f.CanvasMin()) * at);
    }
    void Press(const char* node) {
        const Vector2 p = PixelOf(node);
        for (auto type : {PlatformEvent::Type::PointerDown, PlatformEvent::Type::PointerUp}) {
            PlatformEvent e{type};
            e.pixel = p;
            e.pointerId = 1;
            t.app().InjectEvent(e);
            t.Frame();
        }
    }
};

TEST_F(GallerySceneTest, BuildsRunsAndDrawsItsPageOverThe3DWindow) {
    t.Frames(45);  // past the panel's first opening
    EXPECT_FALSE(log.Contains("[warning]")) << log.Text();
    EXPECT_FALSE(log.Contains("[error]")) << log.Text();
    auto* panel = t.scene().FindObjectOfType<gallery::DemoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->History(), "OnInit > OnOpen > OnOpenEnd");
    EXPECT_GT(panel->updates, 0);
    EXPECT_GT(UiRenderer::Instance()->DrawList().QuadCount(), 500u);

    if (!renderer->IsAvailable()) GTEST_SKIP() << "no headless OpenGL ES: " << renderer->UnavailableReason();
    EXPECT_GT(renderer->Stats().uiQuads, 500);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    renderer->ReadPixels(pixels, w, h);
    ASSERT_EQ(w, WIDTH);
    auto near = [&](Vector2 p, const Color& c) {
        const std::uint8_t* px = &pixels[(std::size_t(h - 1 - int(p.y)) * w + std::size_t(p.x)) * 4];
        const float d = std::abs(px[0] / 255.0f - c.r) + std::abs(px[1] / 255.0f - c.g) + std::abs(px[2] / 255.0f - c.b);
        return d < 0.08f;
    };
    // A button's face, its card, and the 3D backdrop inside the see-through window.
    EXPECT_TRUE(near(PixelOf("Sound Plop", {0.1f, 0.5f}), gallery::PINK));
    EXPECT_TRUE(near(PixelOf("Sounds", {0.5f, 0.08f}), gallery::CARD));
    const Vector2 windowCorner = PixelOf("Scene", {0.02f, 0.3f});
    EXPECT_TRUE(near(windowCorner, gallery::SKY));
}

TEST_F(GallerySceneTest, SoundButtonsPlayEveryClipSetAndTheVibrateButtonBuzzes) {
    t.Frames(2);
    const AudioPlayLog& plays = AudioSystem::Current().PlayLog();
    for (const char* button : {"Sound Plop", "Sound Plop", "Sound Drop", "Sound Collect", "Sound Unlock", "Sound Music"})
        Press(button);
    // Each press takes the next variant of its set.
    EXPECT_EQ(plays.Count("PlopFuse_1"), 1);
    EXPECT_EQ(plays.Count("PlopFuse_2"), 1);
    EXPECT_EQ(plays.Count("BlobDrop_1"), 1);
    EXPECT_EQ(plays.Count("CollectDrops_1"), 1);
    EXPECT_EQ(plays.Count("Unlock_1"), 1);
    ASSERT_NE(plays.Last(), nullptr);
    EXPECT_EQ(plays.Last()->clip, "Music");
    EXPECT_TRUE(plays.Last()->loop);
    EXPECT_EQ(plays.Total(), 6);

    Press("Sound Vibrate");
    EXPECT_EQ(HapticsRecorder::Shared().Count(HapticType::MediumImpact), 1);
    // The presses were the widgets', not the page's: the input panel saw none of them.
    EXPECT_FALSE(InputManager::Instance()->HasInputStarted());
    EXPECT_TRUE(log.Contains("gallery: played 'Unlock_1'"));
    EXPECT_FALSE(log.Contains("gallery: touch down")) << log.Text();
}

}  // namespace
}  // namespace blob
