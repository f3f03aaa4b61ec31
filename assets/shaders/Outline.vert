// The outline pass: the mesh pushed out along its normals by i_Extra.y pixels on screen,
// drawn just behind the object in its colour (i_Color).
#include "MeshCommon.glsl"

out vec4 v_Color;

void main() {
    mat4 model = ObjectMatrix();
    vec4 world = model * vec4(a_Position, 1.0);
    vec3 n = mat3(model) * a_Normal;
    gl_Position = u_ViewProj * world;
    vec4 clipN = u_ViewProj * vec4(n, 0.0);
    vec2 dir = clipN.xy * u_Viewport;  // in pixels, so thin and wide screens push alike
    float len = length(dir);
    if (len > 1e-6) dir /= len;
    gl_Position.xy += dir * i_Extra.y * 2.0 / u_Viewport * gl_Position.w;
    gl_Position.z += 0.002 * gl_Position.w;
    v_Color = i_Color;
}
