// Ambient + one directional light (Lambert with a soft highlight), emission and fog.
// Properties: _MainTex, _Glossiness (0..1); colours per object: _Color x _BaseColor, _EmissionColor.
precision highp float;
#include "Fog.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_Emission;

uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec3 u_CameraPos;
uniform vec4 u_ViewDir;     // xyz toward the viewer; w = 1 when every ray shares it (orthographic)
uniform vec3 u_LightDir;    // direction the light travels
uniform vec3 u_LightColor;  // colour x intensity, black without a light
uniform vec3 u_Ambient;

out vec4 o_Color;

void main() {
    vec4 albedo = v_Color * texture(_MainTex, v_UV);
    vec3 n = normalize(v_Normal);
    vec3 toLight = -u_LightDir;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 view = u_ViewDir.w > 0.5 ? u_ViewDir.xyz : normalize(u_CameraPos - v_WorldPos);
    vec3 h = normalize(view + toLight);
    float spec = pow(max(dot(n, h), 0.0), 24.0) * _Glossiness;
    vec3 c = albedo.rgb * (u_Ambient + u_LightColor * diffuse) + u_LightColor * spec + v_Emission.rgb;
    o_Color = vec4(ApplyFog(c, v_WorldPos, u_CameraPos), albedo.a);
}
