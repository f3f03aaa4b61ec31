/*
 * Creates the bone nodes of a skinned mesh from its bind poses.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Scene.h"

namespace blob {

std::vector<Node*> SkinnedMeshRenderer::CreateBoneNodes(Node* parent, const Mesh& mesh, const char* prefix) {
    std::vector<Node*> out;
    out.reserve(mesh.bindPoses.size());
    for (std::size_t i = 0; i < mesh.bindPoses.size(); ++i) {
        Node* b = parent->GetScene().CreateNode(std::string(prefix) + std::to_string(i), parent);
        const Matrix4 pose = glm::inverse(mesh.bindPoses[i]);
        // Column 3 of the pose is its translation. Each pose is applied directly under `parent`,
        // so the bones are siblings, not a chain.
        b->SetLocalPosition(Vector3(pose[3]));
        b->SetLocalRotation(glm::quat_cast(glm::mat3(pose)));
        out.push_back(b);
    }
    return out;
}

}  // namespace blob
