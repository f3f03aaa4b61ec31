// Stage surfaces: walls, gate leaves, bumps and the background sheet. Lit from the viewer's
// side so the field keeps its theme colours in any scene: faces toward the camera show the
// colour itself, faces turned away darken (the walls read as solid). Properties: _MainTex.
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
uniform vec4 u_ViewDir;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;

out vec4 o_Color;

void main() {
    vec4 albedo = v_Color * texture(_MainTex, v_UV);
    vec3 n = normalize(v_Normal);
    vec3 view = u_ViewDir.w > 0.5 ? u_ViewDir.xyz : normalize(u_CameraPos - v_WorldPos);
    // A soft key light from above the viewer's shoulder.
    vec3 key = normalize(view + vec3(0.0, 0.6, 0.0));
    float facing = max(dot(n, key), 0.0);
    float sceneLight = max(dot(n, -u_LightDir), 0.0);
    vec3 lit = albedo.rgb * (0.5 + 0.5 * facing + u_LightColor * sceneLight * 0.15);
    float spec = pow(max(dot(n, normalize(view + key)), 0.0), 24.0) * 0.5 * _Glossiness;
    float rim = 0.0;
    o_Color = vec4(ApplyFog(lit + spec + rim + v_Emission.rgb, v_WorldPos, u_CameraPos), albedo.a);
}
