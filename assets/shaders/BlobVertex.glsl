// The vertex stage of every blob shader: cage-skinned bodies (BlobCage.glsl), plain
// skinned meshes (bridges) and unskinned ones (droplets). With FUR_SHELL the shell is
// pushed out along the normal by its share of the fur length and bent by _FurOffset.
#include "MeshCommon.glsl"

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_Emission;
out vec2 v_Body;  // where on the body, in radii from its centre, upright whatever its roll

#ifdef FUR_SHELL
flat out float v_Shell;  // 1 on a body's shell; droplets and bridges wear the colour alone
out vec4 v_Root;         // the shell's root colour (per object)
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
    v_Shell = 0.0;
    v_Root = i_Color2;
#ifdef SKINNED
    if (IsCageVertex()) v_Shell = 1.0;
#endif
#endif
    v_WorldPos = world;
    v_Normal = n;
    v_UV = a_UV;
    v_Body = vec2(a_UV.x - 0.5, 0.5 - a_UV.y) * 2.0;
#ifdef SKINNED
    if (IsCageVertex()) v_Body = (world.xy - g_CageCentre.xy) / g_CageScale;
#endif
    v_Color = a_Color * i_Color;
    v_Emission = i_Emission;
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
