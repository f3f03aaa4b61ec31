/*
 * Generates an object through the manager and remembers it weakly for Clear.
 */
#include "framework/ObjectGenerationManagerModifier.h"

#include "engine/core/Scene.h"

namespace Hypercasual::Core {

blob::Node* ObjectGenerationManagerModifier::Generate() {
    if (!generationManager) return nullptr;
    blob::Node* n = generationManager->Generate(_template);
    _generatedObject.Reset(n);
    return n;
}

void ObjectGenerationManagerModifier::Clear() {
    // An object already destroyed elsewhere reads as null here and is skipped.
    if (blob::Node* n = _generatedObject.Get()) n->GetScene().Destroy(n);
    _generatedObject.Reset(nullptr);
}

}  // namespace Hypercasual::Core
