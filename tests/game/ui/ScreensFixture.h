#pragma once
// The game's screens in a headless app on a 1080 x 1920 screen, with the level and score
// managers, given remote switches, and a finger: taps on the field (away from every
// widget) and presses on named buttons, each taking the frames a real press takes.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/InputManager.h"
#include "game/services/HapticManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/SoundManager.h"
#include "game/ui/GameScreensBuilder.h"
#include "support/TestApp.h"

namespace screens::test {

class ScreensFixture : public ::testing::Test {
protected:
    blob::test::TestApp t;
    blob::Input input;
    Hypercasual::Core::LevelManager* levels = nullptr;
    Hypercasual::Core::ScoreManager* scores = nullptr;

    explicit ScreensFixture(blob::AppConfig config = {}) : t(config) { input.Connect(t.app(), 160); }
    ~ScreensFixture() override {
        blob::PanelManager::ResetInstance();
        InputManager::ResetInstance();
        RemoteConfigLoader::ResetRecords();
    }

    // Builds the scene under these switches and runs its first frames; the screens come
    // after the managers, or before them with `screensFirst`.
    void Build(AbTestConfig ab = NoLeaderboard(), AdConditionConfig ad = {}, bool screensFirst = false) {
        RemoteConfigLoader::SetRecords(ab, ad, {});
        {
            blob::Scene::BuildScope build(t.scene());
            if (screensFirst) BuildGameScreens(t.scene());
            blob::Node* managers = t.scene().CreateNode("managers");
            scores = managers->AddComponent<Hypercasual::Core::ScoreManager>();
            levels = managers->AddComponent<Hypercasual::Core::LevelManager>();
            if (!screensFirst) BuildGameScreens(t.scene());
        }
        t.Frames(2);
    }
    static AbTestConfig NoLeaderboard() {
        AbTestConfig ab;
        ab.Leaderboard = false;
        return ab;
    }

    template <class T> T* Panel() { return blob::PanelManager::Instance()->Get<T>(); }
    template <class T> bool IsOpen() { return blob::PanelManager::Instance()->IsOpen<T>(); }

    void Send(blob::PlatformEvent::Type type, blob::Vector2 pixel) {
        blob::PlatformEvent e{type};
        e.pixel = pixel;
        e.pointerId = 1;
        t.app().InjectEvent(e);
    }
    // A press and release in the empty middle of the field.
    void TapField() { PressAt({540, 1100}); }
    void PressAt(blob::Vector2 pixel) {
        Send(blob::PlatformEvent::Type::PointerDown, pixel);
        t.Frame();
        Send(blob::PlatformEvent::Type::PointerUp, pixel);
        t.Frame();
    }
    // A press on the middle of a node's rectangle; the panel animations are let finish.
    void Press(const char* path) {
        blob::Node* n = t.scene().Find(path);
        ASSERT_NE(n, nullptr) << path;
        const blob::UiFrame f = n->GetComponent<blob::RectTransform>()->CanvasFrame();
        const blob::Canvas* canvas = n->GetComponentInParent<blob::Canvas>();
        PressAt(canvas->CanvasToScreen((f.CanvasMin() + f.CanvasMax()) * 0.5f));
    }
    void Settle() { t.Frames(30); }
};

}  // namespace screens::test
