// The outline pass: the mesh pushed out along its normals by i_Extra.y pixels on screen,
// drawn just behind the object in its colour (i_Color).
#include "MeshCommon.glsl"

out vec4 v_Color;

void main() {
    vec3 world, n;
    WorldVertex(world, n);
    gl_Position = u_ViewProj * vec4(world, 1.0);
    vec4 clipN = u_ViewProj * vec4(n, 0.0);
    vec2 dir = clipN.xy * u_Viewport;  // in pixels, so thin and wide screens push alike
    float len = length(dir);
    if (len > 1e-6) dir /= len;
    gl_Position.xy += dir * i_Extra.y * 2.0 / u_Viewport * gl_Position.w;
    gl_Position.z += 0.002 * gl_Position.w;
    v_Color = i_Color;
}
