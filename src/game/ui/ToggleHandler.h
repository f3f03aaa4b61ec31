#pragma once
// A settings switch on a toggle of its node: shows the stored state whenever it is
// enabled (Refresh) and hands the player's flips to OnButtonClicked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace blob {
class Toggle;
}

class ToggleHandler : public blob::Component {
public:
    // What the toggle should show now.
    virtual bool Refresh() = 0;
    virtual void OnButtonClicked(bool on) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    blob::Toggle* toggle = nullptr;
    blob::EventToken changed = 0;
};

// Music on or off.
class MusicToggle : public ToggleHandler {
public:
    bool Refresh() override;
    void OnButtonClicked(bool on) override;
};

// Sound effects on or off; switching on plays a sample.
class SoundToggle : public ToggleHandler {
public:
    bool Refresh() override;
    void OnButtonClicked(bool on) override;
};

// Vibration on or off ("HapticActive").
class HapticToggle : public ToggleHandler {
public:
    bool Refresh() override;
    void OnButtonClicked(bool on) override;
};
