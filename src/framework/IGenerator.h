#pragma once
// Makes an instance of a template.
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"

namespace Hypercasual::Core {

class IGenerator {
public:
    virtual ~IGenerator() = default;
    // Null for a null template.
    virtual blob::Node* Generate(const blob::Prefab* template_) = 0;
};

}  // namespace Hypercasual::Core
