// The door lock's body: lit like the standard meshes, with a bright rim toward the edges so
// a padlock reads as glossy enamel in its step's colour. Properties: _MainTex, _Glossiness.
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
    vec3 toLight = -u_LightDir;
    vec3 view = u_ViewDir.w > 0.5 ? u_ViewDir.xyz : normalize(u_CameraPos - v_WorldPos);
    // Half-Lambert: the shaded sides keep their colour instead of going dark.
    float diffuse = 0.5 + 0.5 * dot(n, toLight);
    vec3 h = normalize(view + toLight);
    float spec = pow(max(dot(n, h), 0.0), 32.0) * (0.4 + _Glossiness);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.35;
    vec3 c = albedo.rgb * (u_Ambient + u_LightColor * diffuse) + (u_LightColor * spec + rim) + v_Emission.rgb;
    o_Color = vec4(ApplyFog(c, v_WorldPos, u_CameraPos), albedo.a);
}
