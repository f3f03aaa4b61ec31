// The body with a face: two eyes with catch lights, rosy cheeks and a small smile, drawn
// in the body's own texture space so they squash with it. _Color x _BaseColor per object.
#include "BlobShading.glsl"

float Ellipse(vec2 p, vec2 c, vec2 r) {
    vec2 d = (p - c) / r;
    return 1.0 - smoothstep(0.8, 1.0, dot(d, d));
}

void main() {
    vec2 p = vec2(v_UV.x - 0.5, 0.5 - v_UV.y) * 2.0;  // -1..1, y up
    vec3 c = JellyShade(v_Color.rgb, normalize(v_Normal));
    vec3 ink = vec3(0.13, 0.09, 0.12);
    float eyes = max(Ellipse(p, vec2(-0.3, 0.3), vec2(0.11, 0.15)), Ellipse(p, vec2(0.3, 0.3), vec2(0.11, 0.15)));
    float shine = max(Ellipse(p, vec2(-0.33, 0.36), vec2(0.04, 0.045)), Ellipse(p, vec2(0.27, 0.36), vec2(0.04, 0.045)));
    float cheeks = max(Ellipse(p, vec2(-0.52, 0.08), vec2(0.15, 0.08)), Ellipse(p, vec2(0.52, 0.08), vec2(0.15, 0.08)));
    // The smile: a thin arc under the eyes.
    vec2 m = p - vec2(0.0, 0.2);
    float arc = abs(length(m) - 0.13);
    float smile = (1.0 - smoothstep(0.018, 0.035, arc)) * step(m.y, -0.02);
    c = mix(c, mix(c, vec3(1.0, 0.45, 0.55), 0.55), cheeks);
    c = mix(c, ink, max(eyes, smile));
    c = mix(c, vec3(1.0), shine);
    Finish(c, 1.0);
}
