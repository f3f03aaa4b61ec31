// Linear fog by distance from the camera: u_Fog = colour and on (w = 1) / off (w = 0).
uniform vec4 u_Fog;
uniform vec2 u_FogRange;  // start, end distance

vec3 ApplyFog(vec3 color, vec3 worldPos, vec3 cameraPos) {
    float d = length(worldPos - cameraPos);
    float f = clamp((d - u_FogRange.x) / max(u_FogRange.y - u_FogRange.x, 1e-4), 0.0, 1.0) * u_Fog.w;
    return mix(color, u_Fog.rgb, f);
}
