// The jelly look shared by the blob shaders: a fixed key light from the upper left (the
// field has no lights of its own), shading that deepens toward the rim, a light rim of
// _RimColor, a sharp highlight and a soft glossy sheen that squashes with the body
// (placed by the body's own texture coordinates).
precision highp float;
#include "Fog.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_Emission;

uniform float _Glossiness;
uniform float _RimPower;
uniform float _EmissionStrength;
uniform vec4 _RimColor;
uniform vec3 u_CameraPos;
uniform vec4 u_ViewDir;
uniform float u_Time;

out vec4 o_Color;

const vec3 KEY_LIGHT = vec3(-0.45, 0.6, -0.66);  // toward the light

vec3 ViewDir() { return u_ViewDir.w > 0.5 ? u_ViewDir.xyz : normalize(u_CameraPos - v_WorldPos); }

vec3 JellyShade(vec3 albedo, vec3 n) {
    vec3 l = normalize(KEY_LIGHT);
    vec3 v = ViewDir();
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float lambert = max(dot(n, l), 0.0);
    // Deeper and more saturated toward the rim, as light travels further through jelly.
    vec3 deep = albedo * albedo * 0.85;
    vec3 c = mix(deep, albedo, smoothstep(0.0, 0.75, facing));
    c *= 0.72 + 0.38 * lambert;
    float rimPower = _RimPower > 0.0 ? _RimPower : 2.5;
    vec3 rimColor = _RimColor.rgb;
    c += rimColor * pow(1.0 - facing, rimPower) * 0.35;
    vec3 h = normalize(l + v);
    float gloss = _Glossiness > 0.0 ? _Glossiness : 0.5;
    c += vec3(pow(max(dot(n, h), 0.0), 70.0)) * (0.9 * gloss);
    // The sheen: a soft oval on the upper left of the body.
    vec2 s = (v_UV - vec2(0.34, 0.27)) / vec2(0.2, 0.13);
    c += vec3(1.0) * (0.45 * gloss) * (1.0 - smoothstep(0.35, 1.0, dot(s, s)));
    c += v_Emission.rgb * _EmissionStrength;
    return c;
}

void Finish(vec3 c, float alpha) { o_Color = vec4(ApplyFog(c, v_WorldPos, u_CameraPos), alpha); }
