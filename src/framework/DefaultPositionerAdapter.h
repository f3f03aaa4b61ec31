#pragma once
// The configuration asset that holds a DefaultPositioner.
#include "framework/DefaultPositioner.h"
#include "framework/PositionerAdapter.h"

namespace Hypercasual::Core {

class DefaultPositionerAdapter : public PositionerAdapter {
public:
    DefaultPositioner positioner;

protected:
    IPositioner* Held() override { return &positioner; }
};

}  // namespace Hypercasual::Core
