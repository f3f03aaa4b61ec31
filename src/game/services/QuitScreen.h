#pragma once
// The quit screen of the back key: pauses the game (time scale 0) and shows the exit
// advertisement with a native card under the question. "Quit" leaves the application;
// "Stay" and the close button hide it again and restore the exact time scale it found.
#include <cstdint>

#include "engine/ui/Panel.h"

namespace blob { class Button; }

class QuitScreen : public blob::Panel {
public:
    blob::Button* btn_sure = nullptr;
    blob::Button* btn_stay = nullptr;
    blob::Button* btn_close = nullptr;
    bool isShow = false;
    bool needOpenPush = false;
    float _initialTimescale = 1;
    std::int32_t _token = 0;  // not read

    // The panel, closed, as the last child of `canvasRoot`.
    static QuitScreen* Create(blob::Node* canvasRoot);

    void OpenPanel();
    void OnSure();
    void OnStay();

protected:
    void OnCreate() override;

private:
    void Wire();
};
