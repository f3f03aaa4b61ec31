// A sprite tinted from _TopColor at its top edge to _BottomColor at its bottom edge (by
// texture v, so a whole-texture sprite runs the full gradient), then fogged like sprites.
precision highp float;
#include "TextureSlots.glsl"
#include "Fog.glsl"

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
flat in float v_Slot;
uniform vec3 u_CameraPos;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
out vec4 o_Color;

void main() {
    vec4 c = v_Color * SampleSlot(v_Slot, v_UV) * mix(_TopColor, _BottomColor, clamp(v_UV.y, 0.0, 1.0));
    if (c.a <= 0.0) discard;
    o_Color = vec4(ApplyFog(c.rgb, v_WorldPos, u_CameraPos), c.a);
}
