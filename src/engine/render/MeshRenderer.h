#pragma once
// Draws a mesh at its node's world transform. Renderers sharing a mesh and an equal
// material (apart from "_Color", "_BaseColor", "_EmissionColor" and "_RootColor", which
// go per object) are drawn together in one instanced call.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace blob {

class MeshRenderer : public Renderer {
public:
    Kind GetKind() const override { return Kind::Mesh; }
    const MeshRef& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(MeshRef m) { sharedMesh = std::move(m); }

private:
    MeshRef sharedMesh;
};

}  // namespace blob
