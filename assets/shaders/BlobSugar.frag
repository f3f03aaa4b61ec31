// The body rolled in sugar: small bright grains scattered over it in the body's texture
// space (so they ride and squash with it), each catching the light a little differently.
// _SugarDensity is the share of cells with a grain.
#include "BlobShading.glsl"

uniform float _SugarDensity;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    vec3 c = JellyShade(v_Color.rgb, normalize(v_Normal));
    vec2 grid = v_UV * 15.0;
    vec2 cell = floor(grid);
    float h = Hash(cell);
    float density = _SugarDensity > 0.0 ? _SugarDensity : 0.6;
    if (h < density) {
        vec2 centre = cell + 0.25 + 0.5 * vec2(Hash(cell + 7.0), Hash(cell + 13.0));
        float a = 6.2831853 * Hash(cell + 3.0);
        vec2 d = grid - centre;
        d = mat2(cos(a), -sin(a), sin(a), cos(a)) * d;
        // A little cube of sugar seen from any side: a rounded rectangle.
        vec2 q = abs(d) - vec2(0.16, 0.1);
        float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
        float grain = 1.0 - smoothstep(0.0, 0.05, box);
        float sparkle = 0.75 + 0.25 * Hash(cell + 21.0);
        c = mix(c, vec3(1.0, 0.98, 0.95) * sparkle, grain * 0.9);
    }
    Finish(c, 1.0);
}
