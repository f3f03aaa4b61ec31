#pragma once
// A generator whose instances are kept by a collector.
#include "framework/Collector.h"
#include "framework/IGenerator.h"

namespace Hypercasual::Core {

class ICollectingGenerator : public IGenerator {
public:
    virtual Collector* BaseCollector() = 0;
    virtual void Clear() = 0;
    virtual void Clear(blob::Node* instance) = 0;
    virtual void ResetPosition() = 0;
};

}  // namespace Hypercasual::Core
