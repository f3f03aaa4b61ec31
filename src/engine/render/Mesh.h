#pragma once
// Triangle mesh data (positions, normals, texture coordinates, colours, up to four bone
// weights per vertex and the bind poses of a skinned mesh). Kept on the CPU and uploaded
// when first drawn, or again after MarkChanged().
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace blob {

struct BoneWeight {
    std::array<std::uint8_t, 4> index{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;      // empty: +z
    std::vector<Vector2> uvs;          // empty: (0, 0)
    std::vector<Color> colors;         // empty: white
    std::vector<std::uint16_t> indices;
    std::vector<BoneWeight> boneWeights;  // empty: not skinned
    // Inverse of each bone's pose in mesh space at bind time (index = bone number).
    std::vector<Matrix4> bindPoses;

    bool IsSkinned() const { return !boneWeights.empty(); }
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Call after editing the arrays so the next draw uploads them again.
    void MarkChanged() { m_dirty = true; }

    // --- built-in shapes
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);    // in the xy plane, facing -z
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
    // A round cushion in the xy plane (radius 1, bulging toward -z by `bulge`) rigged to
    // `ringBones` bones on its rim plus a centre bone (index ringBones). Ring bone i sits at
    // angle 2*pi*i/ringBones counter-clockwise from +x, with identity rotation at bind.
    static std::shared_ptr<Mesh> SkinnedDisc(int ringBones, int rings = 4, float bulge = 0.35f);

    // --- renderer side (needs a current GL context)
    void Bind() const;  // uploads if needed and binds the vertex array

    // Renderer-private: whose instance buffer, at which offset, this mesh's vertex array
    // reads its per-instance attributes from, so a steady frame need not set them again.
    struct InstanceBinding {
        std::uint64_t owner = 0;
        std::size_t base = 0;
    };
    InstanceBinding& GetInstanceBinding() const { return m_instanceBinding; }

private:
    mutable InstanceBinding m_instanceBinding;
    mutable unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    mutable bool m_dirty = true;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace blob
