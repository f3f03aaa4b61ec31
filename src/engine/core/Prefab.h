#pragma once
// A template: a named function that builds a node tree. Instantiate runs it inside a build
// scope, so the new tree's components wake only once all of it exists and is set up.
#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace blob {

struct Prefab {
    std::string name;
    // Builds the tree under `parent` (may be null) and returns its root.
    std::function<Node*(Scene&, Node* parent)> build;
};

Node* Instantiate(const Prefab& prefab, Node* parent = nullptr);
Node* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Node* parent = nullptr);

}  // namespace blob
