#pragma once
// The generated meshes of a blob's look: the jelly body (a dome rigged to a ring of
// outline bones and a centre bone), the wall bridge ribbon and the splash droplet.
//
// The body is drawn by the blob shaders with a cage skin (assets/shaders/BlobCage.glsl):
// a rim vertex lies on a smooth curve through its two outline bones (their rotations give
// the tangents), an inner vertex on the line from the centre bone to its rim point. Plain
// linear skinning keeps every vertex at a fixed distance from its bones, so a body pressed
// flat would poke out past its own flat face; the cage follows the outline wherever it goes.
//
// Vertex data of the body: boneWeights.index = (rim bone b, rim bone b + 1, centre bone),
// boneWeights.weight = (t along b -> b + 1, f = 0 at the centre .. 1 at the rim, 0, 0).
// Rim bone b sits at bind angle BoneAngle(b, n): bone n - 1 at the top, the index rising
// counter-clockwise, the order in which the renderer lays them (against the ring's links).
// Bones hang under an armature turned by ARMATURE_EULER, so that a bone's local rotation
// (0, a, 0) turns it in the screen plane; the bind poses include that turn.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

class BlobBodyMesh {
public:
    static constexpr int RING_BONES = 32;
    static constexpr float BULGE = 0.45f;  // dome height toward the viewer, in radii
    static inline const blob::Vector3 ARMATURE_EULER{-90, 0, 0};

    // The shared body mesh for `ringBones` outline bones (made once per count).
    static const blob::MeshRef& Body(int ringBones = RING_BONES);
    // Bind angle (radians, counter-clockwise from +x) of rim bone b of n.
    static float BoneAngle(int b, int n);
    // The signed angle (degrees) from `normal` to up (0, 1), positive counter-clockwise:
    // the bone's local rotation is (0, that, 0).
    static float AngleToUp(const blob::Vector2& normal);
    // Bind position of rim bone b in the armature's frame (the mesh is unit radius).
    static blob::Vector3 BoneBindLocal(int b, int n);

    // A ribbon along +y from 0 to 1, bone 0 at its root, bone 1 at its tip (turned to
    // look back along it).
    static const blob::MeshRef& Bridge();
    // The droplet: a small sphere.
    static const blob::MeshRef& Droplet();
};
