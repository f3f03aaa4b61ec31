#pragma once
// The panel over the field that floating texts go in by default: no behaviour of its own.
#include "engine/ui/Panel.h"

class PopUpPanel : public blob::Panel {
public:
    blob::Node* content = nullptr;  // the default parent of floating texts
};
