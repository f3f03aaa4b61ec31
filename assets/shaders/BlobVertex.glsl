// The vertex stage of every blob shader: cage-skinned bodies (BlobCage.glsl), plain
// skinned meshes (bridges) and unskinned ones (droplets). With FUR_SHELL the shell is
// pushed out along the normal by its share of the fur length and bent by _FurOffset.
#include "MeshCommon.glsl"

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_Emission;

#ifdef FUR_SHELL
uniform float _FurLength;
uniform float _LayerOffset;
uniform vec4 _FurOffset;
#endif

void main() {
    vec3 world, n;
    WorldVertex(world, n);
    n = normalize(n);
#ifdef FUR_SHELL
    world += n * (_FurLength * _LayerOffset) + _FurOffset.xyz;
#endif
    v_WorldPos = world;
    v_Normal = n;
    v_UV = a_UV;
    v_Color = a_Color * i_Color;
    v_Emission = i_Emission;
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
