#pragma once
// Generates one extra object through the manager and can destroy it again.
#include "engine/core/Prefab.h"
#include "framework/GenerationManagerModifier.h"

namespace Hypercasual::Core {

class ObjectGenerationManagerModifier : public GenerationManagerModifier {
public:
    const blob::Prefab* _template = nullptr;

    virtual blob::Node* Generate();
    void Clear();
    blob::Node* GeneratedObject() const { return _generatedObject.Get(); }

private:
    blob::Weak<blob::Node> _generatedObject;
};

}  // namespace Hypercasual::Core
