#pragma once
// Joins pieces end to start like levels, but the first piece is put with its Beginning on
// the generator, and after the previous piece was destroyed the chain goes on from the
// generator's end point.
#include "framework/IPositioner.h"

namespace Hypercasual::Core {

class DefaultGenerator;

class DefaultPositioner : public IPositioner {
public:
    void Initialize(IGenerator* generator) override;
    blob::Vector3 Place(PlacementData& data) override;

private:
    DefaultGenerator* generator = nullptr;
};

}  // namespace Hypercasual::Core
