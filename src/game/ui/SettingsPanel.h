#pragma once
// The settings screen: the sound, music and vibration switches (stored at once by their
// managers) and, where privacy-consent rules apply, the button to the publisher's
// privacy settings. The answer whether they apply may arrive at any later time; until
// then the button keeps its authored state. The push video hides while it is open.
#include "engine/ui/Panel.h"

namespace blob { class Toggle; }

class SettingsPanel : public blob::Panel {
public:
    static constexpr float NATIVE_RATE = 0.7f;

    blob::Node* GDPRButton = nullptr;
    blob::Toggle* soundToggle = nullptr;
    blob::Toggle* musicToggle = nullptr;
    blob::Toggle* vibrationToggle = nullptr;

    void ShowGDPRSettings();
    // Opened and closed by the settings and close buttons.
    void OpenPanel();
    void ClosePanel();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void ShowSwitches();
    bool reopenPush = false;
};
