/*
 * Polls the keyboard each frame and raises the matching events on the input panel, with spaceDown
 * pairing each start with its end.
 */
#include "game/blobs/KeyboardInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/blobs/InputManager.h"

using namespace blob;

void KeyboardInput::Update() {
    const Input* input = Input::Current();
    InputManager* manager = InputManager::Instance();
    Hypercasual::Core::InputPanel* panel = manager ? manager->InputPanel() : nullptr;
    // A pointer already down blocks the keys, but not while space is held, since the pending end
    // must still be raised.
    if (!input || !panel || (input->IsDown() && !spaceDown)) return;
    const Vector2 at = input->Position();
    if (!spaceDown && input->KeyPressed(Key::Space)) {
        spaceDown = true;
        panel->OnInputStart.Raise(at);
    }
    const float dx = input->KeyboardAxis().x;
    // Scaled by frame time: a full axis over 0.02 s moves 1.5 * 0.02 = 0.03 inches.
    if (dx != 0) panel->OnInputMove.Raise({dx * inchesPerSecond * Time::UnscaledDeltaTime(), 0});
    // Also ends when the key is simply no longer held, so a missed release cannot leave the input
    // stuck.
    if (spaceDown && (input->KeyReleased(Key::Space) || !input->KeyHeld(Key::Space))) {
        spaceDown = false;
        panel->OnInputEnd.Raise(at);
    }
}
