// Vertex inputs and the object transform shared by the mesh shaders (instanced; skinned
// when SKINNED is defined).
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
in vec4 a_Bones;
in vec4 a_Weights;
in mat4 i_Model;
in vec4 i_Color;
in vec4 i_Emission;
in vec4 i_Extra;

uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec2 u_Viewport;

#ifdef SKINNED
#include "Skinning.glsl"
#include "BlobCage.glsl"
#endif

mat4 ObjectMatrix() {
#ifdef SKINNED
    return SkinMatrix(a_Bones, a_Weights, i_Extra.x);
#else
    return i_Model;
#endif
}

// World position and (unnormalised) normal of the vertex, whichever way it is skinned.
void WorldVertex(out vec3 world, out vec3 normal) {
#ifdef SKINNED
    if (IsCageVertex()) {
        CageVertex(world, normal);
        return;
    }
#endif
    mat4 model = ObjectMatrix();
    world = (model * vec4(a_Position, 1.0)).xyz;
    normal = mat3(model) * a_Normal;
}
