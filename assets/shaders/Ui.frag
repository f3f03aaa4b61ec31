precision highp float;
#include "TextureSlots.glsl"

in vec2 v_UV;
in vec4 v_Color;
in vec2 v_Pixel;
flat in float v_Slot;
flat in vec4 v_Clip;
out vec4 o_Color;

void main() {
    if (v_Pixel.x < v_Clip.x || v_Pixel.y < v_Clip.y || v_Pixel.x >= v_Clip.z || v_Pixel.y >= v_Clip.w) discard;
    o_Color = v_Color * SampleSlot(v_Slot, v_UV);
}
