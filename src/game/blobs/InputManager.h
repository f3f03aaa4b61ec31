#pragma once
// The scene's front door to the player's input: subscribers attach here and the listener
// lands on the input panel's event of the same name. Tracks whether a touch is in progress.
#include "engine/core/Singleton.h"
#include "framework/InputPanel.h"

class InputManager;

// One event of the input panel seen through the manager. Adding attaches to the panel's
// event (fetching the panel if needed); removing detaches only while that panel exists.
template <class... Args>
class InputEventRef {
public:
    using Member = blob::Event<Args...> Hypercasual::Core::InputPanel::*;
    InputEventRef(InputManager& owner, Member member) : owner(&owner), member(member) {}
    blob::EventToken Add(typename blob::Event<Args...>::Handler handler);
    void Remove(blob::EventToken token);
    blob::EventToken operator+=(typename blob::Event<Args...>::Handler h) { return Add(std::move(h)); }
    void operator-=(blob::EventToken t) { Remove(t); }

private:
    InputManager* owner;
    Member member;
};

class InputManager : public blob::SceneSingleton<InputManager> {
public:
    using Panel = Hypercasual::Core::InputPanel;

    // The input panel, looked up in the panel toolkit on first use and kept.
    Panel* InputPanel();
    blob::Joystick* InputJoystick();
    bool HasInputStarted() const { return _hasInputStarted; }
    // The kept panel without a lookup (null before the first use or after it is gone).
    Panel* KeptPanel() const { return _inputPanel.Get(); }

    InputEventRef<blob::Vector2> OnTap{*this, &Panel::OnTap};
    InputEventRef<blob::Vector2> OnInputStart{*this, &Panel::OnInputStart};
    InputEventRef<blob::Vector2> OnInputEnd{*this, &Panel::OnInputEnd};
    InputEventRef<blob::Vector2> OnInputMove{*this, &Panel::OnInputMove};
    InputEventRef<blob::Vector2> OnInputMovePosition{*this, &Panel::OnInputMovePosition};
    InputEventRef<> OnSwipeLeft{*this, &Panel::OnSwipeLeft};
    InputEventRef<> OnSwipeRight{*this, &Panel::OnSwipeRight};
    InputEventRef<> OnSwipeUp{*this, &Panel::OnSwipeUp};
    InputEventRef<> OnSwipeDown{*this, &Panel::OnSwipeDown};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    blob::Weak<Panel> _inputPanel;
    bool _hasInputStarted = false;
    blob::EventToken startToken = 0, endToken = 0;
};

template <class... Args>
blob::EventToken InputEventRef<Args...>::Add(typename blob::Event<Args...>::Handler handler) {
    InputManager::Panel* panel = owner->InputPanel();
    return panel ? (panel->*member).Add(std::move(handler)) : 0;
}

template <class... Args>
void InputEventRef<Args...>::Remove(blob::EventToken token) {
    if (InputManager::Panel* panel = owner->KeptPanel()) (panel->*member).Remove(token);
}
