// The door lock's body: glossy enamel in its step's colour. It carries its own light from
// the viewer's side, so a lock reads the same whatever lights the scene has; a scene light
// adds to it. Properties: _MainTex, _Glossiness.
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
    vec3 lit = albedo.rgb * (0.55 + 0.45 * facing + u_LightColor * sceneLight * 0.3);
    float spec = pow(max(dot(n, normalize(view + key)), 0.0), 40.0) * (0.25 + 0.5 * _Glossiness);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.3;
    o_Color = vec4(ApplyFog(lit + spec + rim + v_Emission.rgb, v_WorldPos, u_CameraPos), albedo.a);
}
