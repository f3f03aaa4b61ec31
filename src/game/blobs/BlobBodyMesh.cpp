/*
 * Builds the blob's meshes in code on first request and hands out shared references afterwards. A
 * body's vertices, bone indices and bind poses all follow from one bone count and from BoneAngle,
 * so a change to the bone order or the armature turn has to reach all of them. The bridge is a
 * separate strip with two bones and ordinary linear weights.
 */
#include "game/blobs/BlobBodyMesh.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace blob;

namespace {

constexpr int RINGS = 7;          // rings of vertices from the centre out
constexpr int PER_SPAN = 4;       // rim vertices per bone span: smooth between bones
constexpr std::uint8_t CAGE = 255;  // the shaders' mark of a cage-skinned vertex

Quaternion Armature() { return EulerDegrees(BlobBodyMesh::ARMATURE_EULER); }

// Vertex 0 is the centre, followed by RINGS rings of n * PER_SPAN vertices each; 32 bones give 1 +
// 7 * 128 = 897 vertices.
MeshRef MakeBody(int n) {
    auto m = std::make_shared<Mesh>();
    m->name = "blob body";
    const auto centre = static_cast<std::uint8_t>(n);
    const int perRing = n * PER_SPAN;
    m->positions.push_back({0, 0, -BlobBodyMesh::BULGE});
    m->normals.push_back({0, 0, -1});
    m->uvs.push_back({0.5f, 0.5f});
    // The third weight holds the angle between neighbouring bones, about 0.196 for 32 bones; the
    // rim vertices carry it too.
    m->boneWeights.push_back({{0, 1, centre, CAGE}, {0, 0, 2 * PI / float(n), 0}});
    for (int r = 1; r <= RINGS; ++r) {
        // Rings crowd toward the rim, where the dome curves and the outline moves.
        const float f = std::sin(0.5f * PI * float(r) / float(RINGS));
        // The radius f runs 0.22, 0.43 and so on up to 1, where z reaches 0; the max keeps
        // rounding from putting a negative number under the root.
        const float z = -BlobBodyMesh::BULGE * std::sqrt(std::max(0.0f, 1 - f * f));
        for (int k = 0; k < perRing; ++k) {
            const int b = k / PER_SPAN;
            const float t = float(k % PER_SPAN) / float(PER_SPAN);
            // Adds one span instead of asking for the next bone's angle: after the last bone that
            // angle wraps to bone 0, and the blend would sweep back around the circle.
            const float a = LerpF(BlobBodyMesh::BoneAngle(b, n), BlobBodyMesh::BoneAngle(b, n) + 2 * PI / float(n), t);
            const Vector3 p(f * std::cos(a), f * std::sin(a), z);
            m->positions.push_back(p);
            // The normal is that of a full half sphere, not of the dome flattened by BULGE, so it
            // tilts further outward.
            m->normals.push_back(glm::normalize(Vector3(p.x, p.y, -std::sqrt(std::max(0.0f, 1 - f * f)))));
            m->uvs.push_back({0.5f + 0.5f * p.x, 0.5f - 0.5f * p.y});
            m->boneWeights.push_back({{std::uint8_t(b), std::uint8_t((b + 1) % n), centre, CAGE}, {t, f, 2 * PI / float(n), 0}});
        }
    }
    // A fan around vertex 0; the modulo joins the last rim vertex to the first. Both this and the
    // quads below wind clockwise with x right and y up.
    for (int k = 0; k < perRing; ++k) {
        const auto a = std::uint16_t(1 + k), b = std::uint16_t(1 + (k + 1) % perRing);
        for (std::uint16_t i : {std::uint16_t(0), b, a}) m->indices.push_back(i);
    }
    for (int r = 1; r < RINGS; ++r)
        for (int k = 0; k < perRing; ++k) {
            // Ring r starts at 1 + (r - 1) * perRing; c and d are the same two columns one ring
            // further out.
            const auto a = std::uint16_t(1 + (r - 1) * perRing + k);
            const auto b = std::uint16_t(1 + (r - 1) * perRing + (k + 1) % perRing);
            const auto c = std::uint16_t(a + perRing), d = std::uint16_t(b + perRing);
            for (std::uint16_t i : {a, d, c, a, b, d}) m->indices.push_back(i);
        }
    const Quaternion q = Armature();
    // Poses go in by bone index, the rim first and the centre last as n, which is the index stored
    // in the vertices.
    for (int b = 0; b < n; ++b) {
        const Vector3 local = BlobBodyMesh::BoneBindLocal(b, n);
        const float deg = BlobBodyMesh::AngleToUp(-Vector2(std::cos(BlobBodyMesh::BoneAngle(b, n)), std::sin(BlobBodyMesh::BoneAngle(b, n))));
        // Read from the right: the bone turns in place, moves to its bind position, then takes the
        // armature turn. The inverse brings a mesh vertex into the bone's space.
        const Matrix4 pose = glm::mat4_cast(q) * glm::translate(Matrix4(1), local) * glm::mat4_cast(EulerDegrees(0, deg, 0));
        m->bindPoses.push_back(glm::inverse(pose));
    }
    m->bindPoses.push_back(glm::inverse(glm::mat4_cast(q)));  // centre bone at the origin
    return m;
}

MeshRef MakeBridge() {
    auto m = std::make_shared<Mesh>();
    m->name = "blob bridge";
    constexpr int SEGMENTS = 8;
    for (int s = 0; s <= SEGMENTS; ++s) {
        const float y = float(s) / SEGMENTS;
        // Thick at the wall and at the blob, a neck between: a strand of jelly pulled out.
        const float half = 0.2f * (1.0f - 0.55f * std::sin(PI * y));
        for (int side = -1; side <= 1; side += 2) {
            m->positions.push_back({float(side) * half, y, 0});
            m->normals.push_back(glm::normalize(Vector3(float(side) * 0.6f, 0, -1)));
            m->uvs.push_back({side < 0 ? 0.0f : 1.0f, y});
            m->boneWeights.push_back({{0, 1, 0, 0}, {1 - y, y, 0, 0}});
        }
        m->positions.push_back({0, y, -0.08f});
        m->normals.push_back({0, 0, -1});
        m->uvs.push_back({0.5f, y});
        m->boneWeights.push_back({{0, 1, 0, 0}, {1 - y, y, 0, 0}});
    }
    for (int s = 0; s < SEGMENTS; ++s) {
        // Three vertices per row, so the next row's are three further on.
        const auto l0 = std::uint16_t(s * 3), r0 = std::uint16_t(s * 3 + 1), c0 = std::uint16_t(s * 3 + 2);
        const auto l1 = std::uint16_t(l0 + 3), r1 = std::uint16_t(r0 + 3), c1 = std::uint16_t(c0 + 3);
        for (std::uint16_t i : {l0, c0, c1, l0, c1, l1, c0, r0, r1, c0, r1, c1}) m->indices.push_back(i);
    }
    m->bindPoses.push_back(Matrix4(1));
    // The tip bone looks back at the root: up along -y.
    m->bindPoses.push_back(glm::inverse(glm::translate(Matrix4(1), Vector3(0, 1, 0)) *
                                        glm::mat4_cast(glm::angleAxis(PI, Vector3(0, 0, 1)))));
    return m;
}

}  // namespace

// With 32 bones, bone 7 lies at PI, the left side.
float BlobBodyMesh::BoneAngle(int b, int n) { return 0.5f * PI + 2 * PI * float(b + 1) / float(n); }

// The length of the normal cancels out in atan2, so it need not be a unit vector; (1, 0) gives 90.
float BlobBodyMesh::AngleToUp(const Vector2& normal) {
    const Vector2 up(0, 1);
    const float cross = normal.x * up.y - normal.y * up.x;
    return std::atan2(cross, glm::dot(normal, up)) * RAD2DEG;
}

// The armature turn is undone here, so applying it to the bone puts it back on the unit circle in
// the screen plane.
Vector3 BlobBodyMesh::BoneBindLocal(int b, int n) {
    const float a = BoneAngle(b, n);
    return glm::inverse(Armature()) * Vector3(std::cos(a), std::sin(a), 0);
}

const MeshRef& BlobBodyMesh::Body(int ringBones) {
    static std::map<int, MeshRef> meshes;
    // Three bones are the fewest that enclose an area; 250 keeps the centre index within a byte
    // and distinct from CAGE.
    const int n = std::clamp(ringBones, 3, 250);
    MeshRef& m = meshes[n];
    if (!m) m = MakeBody(n);
    return m;
}

const MeshRef& BlobBodyMesh::Bridge() {
    static const MeshRef m = MakeBridge();
    return m;
}

const MeshRef& BlobBodyMesh::Droplet() {
    static const MeshRef m = Mesh::Sphere(0.14f, 10);
    return m;
}
