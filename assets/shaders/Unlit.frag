precision highp float;
#include "Fog.glsl"

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec3 u_CameraPos;
out vec4 o_Color;

void main() {
    vec4 c = v_Color * texture(_MainTex, v_UV);
    o_Color = vec4(ApplyFog(c.rgb, v_WorldPos, u_CameraPos), c.a);
}
