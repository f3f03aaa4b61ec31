// The rainbow blob: a band of hues that runs slowly across the body, shaded as jelly.
#include "BlobShading.glsl"

vec3 Hue(float h) {
    vec3 k = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return k;
}

void main() {
    float h = v_UV.x * 0.7 + v_UV.y * 0.35 - u_Time * 0.25;
    vec3 albedo = mix(vec3(1.0), Hue(h), 0.78);
    Finish(JellyShade(albedo, normalize(v_Normal)), 1.0);
}
