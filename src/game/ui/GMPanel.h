#pragma once
// The developer panel: shown and hidden by its buttons; "remove ads" hides the push video
// and turns the regional SDK's advertisement-free mode on.
#include "engine/core/Component.h"

class GMPanel : public blob::Component {
public:
    blob::Node* panel = nullptr;

    void Display();
    void Hide();
    void Buy10000Coins() {}  // the coins of this panel are not part of the game
    void RemoveAds();
};
