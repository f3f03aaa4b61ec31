#pragma once
// Joins a level end to start with the previous one: the new instance's Beginning is put
// on the previous Ending. The first instance, or one whose predecessor is gone, stays
// where its template put it.
#include "framework/IPositioner.h"

namespace Hypercasual::Core {

class LevelPositioner : public IPositioner {
public:
    void Initialize(IGenerator* g) override { generator = g; }
    blob::Vector3 Place(PlacementData& data) override;

    // The instance's interval: its DoublePointIntervalComponent's, or one found on its root.
    static DoublePointInterval IntervalOf(blob::Node* instance);

private:
    IGenerator* generator = nullptr;
};

}  // namespace Hypercasual::Core
