// One fur shell. Shell k of n draws where the fur pattern is taller than its height
// (_LayerOffset = k / n), fading toward the tips, coloured from _RootColor at the skin to
// _Color (per object) at the tips, darker down in the fur (_FurShadow), with a rim of
// _RimColor and a highlight of _Specular (_Shininess, _RimPower). Shell 0 is the skin.
precision highp float;
#include "Fog.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_Emission;

uniform sampler2D _MainTex;
uniform sampler2D _FurTex;
uniform vec4 _RootColor;
uniform vec4 _RimColor;
uniform vec4 _Specular;
uniform float _Shininess;
uniform float _RimPower;
uniform float _FurShadow;
uniform float _LayerOffset;
uniform vec3 u_CameraPos;
uniform vec4 u_ViewDir;

out vec4 o_Color;

const vec3 KEY_LIGHT = vec3(-0.45, 0.6, -0.66);

void main() {
    float layer = _LayerOffset;
    float strand = texture(_FurTex, v_UV * 3.0).r;
    if (layer > 0.0 && strand < layer) discard;
    vec3 n = normalize(v_Normal);
    vec3 v = u_ViewDir.w > 0.5 ? u_ViewDir.xyz : normalize(u_CameraPos - v_WorldPos);
    vec3 l = normalize(KEY_LIGHT);
    vec3 albedo = mix(_RootColor.rgb, v_Color.rgb, layer) * texture(_MainTex, v_UV).rgb;
    float shadow = mix(1.0 - _FurShadow, 1.0, layer);
    vec3 c = albedo * (0.7 + 0.35 * max(dot(n, l), 0.0)) * shadow;
    float facing = clamp(dot(n, v), 0.0, 1.0);
    c += _RimColor.rgb * pow(1.0 - facing, max(_RimPower, 0.5)) * 0.4;
    c += _Specular.rgb * pow(max(dot(n, normalize(l + v)), 0.0), max(_Shininess, 1.0)) * layer;
    float alpha = layer > 0.0 ? (1.0 - layer * layer) : 1.0;
    o_Color = vec4(ApplyFog(c, v_WorldPos, u_CameraPos), alpha);
}
