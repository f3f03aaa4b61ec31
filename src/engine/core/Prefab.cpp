/*
 * Runs a template's build function inside a build scope and places the root it returns while that
 * scope is still open, so components that wake when it closes find the root already in position.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"

namespace blob {

Node* Instantiate(const Prefab& prefab, Node* parent) {
    return Instantiate(prefab, parent ? parent->Position() : Vector3(0), Quaternion(1, 0, 0, 0), parent);
}

Node* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Node* parent) {
    Scene& scene = Scene::Current();
    if (!prefab.build) {
        Log::Error("Instantiate: template '{}' has no build function", prefab.name);
        return nullptr;
    }
    Scene::BuildScope scope(scene);
    Node* root = prefab.build(scene, parent);
    if (root) root->SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace blob
