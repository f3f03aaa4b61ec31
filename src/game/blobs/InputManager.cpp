#include "game/blobs/InputManager.h"

#include "engine/ui/PanelManager.h"

using namespace blob;

InputManager::Panel* InputManager::InputPanel() {
    // Looked up again only if the kept panel has gone (a new scene), never per call.
    if (!_inputPanel) {
        if (PanelManager* panels = PanelManager::Instance()) _inputPanel.Reset(panels->Get<Panel>());
    }
    return _inputPanel.Get();
}

Joystick* InputManager::InputJoystick() {
    Panel* panel = InputPanel();
    return panel ? panel->Joystick() : nullptr;
}

void InputManager::OnEnable() {
    startToken = OnInputStart.Add([this](Vector2) { _hasInputStarted = true; });
    endToken = OnInputEnd.Add([this](Vector2) { _hasInputStarted = false; });
}

void InputManager::OnDisable() {
    OnInputStart.Remove(startToken);
    OnInputEnd.Remove(endToken);
    startToken = endToken = 0;
}
