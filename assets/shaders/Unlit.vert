// Flat colour and texture, no lighting; fog still applies.
#include "MeshCommon.glsl"

out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;

void main() {
    vec4 world = ObjectMatrix() * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_UV = a_UV;
    v_Color = a_Color * i_Color + vec4(i_Emission.rgb, 0.0);
    gl_Position = u_ViewProj * world;
}
