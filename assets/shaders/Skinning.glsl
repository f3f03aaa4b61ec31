// Bone matrices live in a float texture, three texels (the top three rows of the affine
// matrix) per bone, 256 bones per texture row. i_Extra.x is the object's first bone.
uniform highp sampler2D u_Bones;

mat4 BoneMatrix(float index) {
    int i = int(index + 0.5);
    ivec2 c = ivec2((i % 256) * 3, i / 256);
    vec4 r0 = texelFetch(u_Bones, c, 0);
    vec4 r1 = texelFetch(u_Bones, c + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(u_Bones, c + ivec2(2, 0), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}

mat4 SkinMatrix(vec4 bones, vec4 weights, float firstBone) {
    return BoneMatrix(firstBone + bones.x) * weights.x + BoneMatrix(firstBone + bones.y) * weights.y +
           BoneMatrix(firstBone + bones.z) * weights.z + BoneMatrix(firstBone + bones.w) * weights.w;
}
