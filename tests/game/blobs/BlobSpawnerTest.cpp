#include <gtest/gtest.h>

#include "BlobFieldFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/UiFactory.h"
#include "framework/InputPanel.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/InputManager.h"
#include "game/level/GameStateManager.h"

using blob::Vector2;
using blob::Vector3;
using Hypercasual::Core::LevelManager;

namespace {

// The tube with a launcher over it and a camera it follows, the level playing.
class Launcher : public BlobField {
protected:
    static constexpr float DPI = 100;
    blob::Input input;
    BlobSpawner* spawner = nullptr;
    LevelManager* levels = nullptr;
    blob::Node* camera = nullptr;

    void BuildLauncher(void (*ab)(AbTestConfig&) = nullptr) {
        SetAbTest(ab ? ab : [](AbTestConfig&) {});
        input.Connect(t.app(), DPI);
        blob::Scene& s = t.scene();
        {
            blob::Scene::BuildScope scope(s);
            blob::Canvas* canvas = blob::UiFactory::CreateCanvas(s);
            s.CreateNode("InputPanel", canvas->NodePtr())->AddComponent<Hypercasual::Core::InputPanel>();
            s.CreateNode("InputManager")->AddComponent<InputManager>();
            levels = s.CreateNode("LevelManager")->AddComponent<LevelManager>();
            s.CreateNode("GameStateManager")->AddComponent<GameStateManager>();
            camera = s.CreateNode("Camera");
            camera->SetPosition({0, 30, -30});
            blob::Node* n = s.CreateNode("BlobSpawner");
            n->SetPosition({0, 36, 0});
            spawner = n->AddComponent<BlobSpawner>();
            spawner->blobTemplate = &BlobTemplates::Blob();
            spawner->camera = camera;
        }
        Build();
        levels->StartLevel();
        t.Frames(40);  // past the first cooldown: a blob is held
    }
    void TearDown() override {
        BlobSpawner::ResetInstance();
        InputManager::ResetInstance();
        LevelManager::ResetInstance();
        GameStateManager::ResetInstance();
        blob::PanelManager::ResetInstance();
        BlobField::TearDown();
    }
    // Injected like a finger: handled at the start of the next frame.
    void Send(blob::PlatformEvent::Type type, Vector2 pixel) {
        blob::PlatformEvent e{type};
        e.pixel = pixel;
        e.pointerId = 1;
        t.app().InjectEvent(e);
    }
    void Drag(float dxInches) {
        Send(blob::PlatformEvent::Type::PointerDown, {540, 500});
        t.Frame();
        Send(blob::PlatformEvent::Type::PointerMove, {540 + dxInches * DPI, 500});
        t.Frame();
        Send(blob::PlatformEvent::Type::PointerUp, {540 + dxInches * DPI, 500});
        t.Frame();
    }
    float X() const { return spawner->GetNode().Position().x; }
};

TEST_F(Launcher, ADroppedBlobFallsAwayFromTheLauncher) {
    BuildLauncher();
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    Drag(0);
    ASSERT_EQ(Blobs().size(), 1u);
    const float start = Blobs()[0]->GetNode().Position().y;
    t.Frames(60);
    EXPECT_LT(Blobs()[0]->GetNode().Position().y, start - 4) << "a dropped blob falls under gravity";
}

}  // namespace
