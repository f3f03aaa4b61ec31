// Screen-space quads of the user interface, in pixels (origin bottom-left).
in vec2 a_Position;
in vec2 a_UV;
in vec4 a_Color;
in float a_Slot;
in vec4 a_Clip;
uniform vec2 u_Screen;
out vec2 v_UV;
out vec4 v_Color;
out vec2 v_Pixel;
flat out float v_Slot;
flat out vec4 v_Clip;

void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Pixel = a_Position;
    v_Slot = a_Slot;
    v_Clip = a_Clip;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
