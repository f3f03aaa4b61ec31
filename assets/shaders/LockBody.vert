// The door lock's body: the lit mesh shader's vertex stage (instanced).
#include "MeshCommon.glsl"

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_Emission;

void main() {
    mat4 model = ObjectMatrix();
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = mat3(model) * a_Normal;
    v_UV = a_UV;
    v_Color = a_Color * i_Color;
    v_Emission = i_Emission;
    gl_Position = u_ViewProj * world;
}
