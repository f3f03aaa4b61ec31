#pragma once
// Carries a hand-made interval on a template, for pieces whose joining points are not
// direct children of the root. Points left empty are found as usual.
#include "engine/core/Component.h"
#include "framework/DoublePointInterval.h"

namespace Hypercasual::Core {

class DoublePointIntervalComponent : public blob::Component {
public:
    DoublePointInterval interval;

    const DoublePointInterval& Interval() {
        if (!interval.Pivot) interval.Pivot.Reset(NodePtr());
        interval.Initialize();
        return interval;
    }
};

}  // namespace Hypercasual::Core
