// Batched draws bind up to eight textures; each vertex says which one it samples.
// Slots 8..15 mean the same texture holds coverage only (glyph atlases): white * coverage.
// GLSL ES 3.00 allows sampler arrays to be indexed by constants only, hence the chain.
uniform sampler2D u_Tex[8];

vec4 SampleSlot(float slot, vec2 uv) {
    int s = int(slot + 0.5);
    int i = s & 7;
    vec4 c;
    if (i == 0) c = texture(u_Tex[0], uv);
    else if (i == 1) c = texture(u_Tex[1], uv);
    else if (i == 2) c = texture(u_Tex[2], uv);
    else if (i == 3) c = texture(u_Tex[3], uv);
    else if (i == 4) c = texture(u_Tex[4], uv);
    else if (i == 5) c = texture(u_Tex[5], uv);
    else if (i == 6) c = texture(u_Tex[6], uv);
    else c = texture(u_Tex[7], uv);
    return s >= 8 ? vec4(1.0, 1.0, 1.0, c.r) : c;
}
