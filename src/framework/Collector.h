#pragma once
// Owns generated instances in generation order and destroys them on request. Instances
// destroyed by anyone else simply drop out of the collection.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace Hypercasual::Core {

class Collector : public blob::Component {
public:
    // The live instances, oldest first (valid until the next call on the collector).
    virtual const std::vector<blob::Node*>& Collection() = 0;
    virtual std::size_t Count() = 0;
    virtual void Collect(blob::Node* instance) = 0;
    virtual void Clear() = 0;
    // Destroys the instance only if this collector holds it; says whether it did.
    virtual bool Clear(blob::Node* instance) = 0;
    virtual void ClearFirst() = 0;
    virtual void ClearLast() = 0;
    virtual blob::Node* FirstCollectedEntity() = 0;  // null when empty
    virtual blob::Node* LastCollectedEntity() = 0;
};

}  // namespace Hypercasual::Core
