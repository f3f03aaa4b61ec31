#pragma once
// A headless app with an input system (100 dots per inch), a canvas on a 1080 x 1920
// screen and helpers that press and drag as a finger would, one frame per call.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "support/TestApp.h"

namespace blob::test {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float DPI = 100;
    TestApp t;
    Input input;
    Canvas* canvas = nullptr;

    UiFixture() {
        input.Connect(t.app(), DPI);
        canvas = UiFactory::CreateCanvas(t.scene());
    }
    ~UiFixture() override {
        PanelManager::ResetInstance();
    }

    // Events are injected; they are handled at the start of the next frame.
    void Send(PlatformEvent::Type type, Vector2 pixel, int id) {
        PlatformEvent e{type};
        e.pixel = pixel;
        e.pointerId = id;
        t.app().InjectEvent(e);
    }
    void Down(Vector2 px, int id = 1) { Send(PlatformEvent::Type::PointerDown, px, id); }
    void Move(Vector2 px, int id = 1) { Send(PlatformEvent::Type::PointerMove, px, id); }
    void Up(Vector2 px, int id = 1) { Send(PlatformEvent::Type::PointerUp, px, id); }
    void Frame() { t.Frame(); }
    void Tap(Vector2 px) {
        Down(px);
        Frame();
        Up(px);
        Frame();
    }
    // A fixed-size box with its pivot at the canvas point `centre`.
    static void PlaceAt(Node* n, Vector2 centre, Vector2 size) {
        RectTransform* r = UiFactory::Rect(n);
        r->Place({0, 0}, centre, size);
        r->SetPivot({0.5f, 0.5f});
    }
};

}  // namespace blob::test
