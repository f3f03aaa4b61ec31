// Sprites, lines and particles: world-space vertices written by the CPU each frame.
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
in float a_Slot;
uniform mat4 u_ViewProj;
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;
flat out float v_Slot;

void main() {
    v_WorldPos = a_Position;
    v_UV = a_UV;
    v_Color = a_Color;
    v_Slot = a_Slot;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
