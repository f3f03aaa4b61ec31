#pragma once
// Draws a skinned mesh whose bones are nodes: each frame the renderer reads every bone's
// world transform, so moving bone nodes bends the mesh (skinning runs in the vertex
// shader). Bone i pairs with the mesh's bind pose i. Bones must stay alive while they are
// listed; a missing bone (null) keeps its bind pose.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace blob {

class Node;

class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int MAX_BONES = 255;

    Kind GetKind() const override { return Kind::SkinnedMesh; }
    const MeshRef& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(MeshRef m) { sharedMesh = std::move(m); }
    const std::vector<Node*>& Bones() const { return bones; }
    void SetBones(std::vector<Node*> b) { bones = std::move(b); }

    // Makes one child node of `parent` per bind pose of `mesh`, placed at that bone's bind
    // position (the inverse of its bind pose) and named prefix + index; returns them in order.
    static std::vector<Node*> CreateBoneNodes(Node* parent, const Mesh& mesh, const char* prefix = "bone");

private:
    MeshRef sharedMesh;
    std::vector<Node*> bones;
};

}  // namespace blob
