// Cage skinning of the blob bodies (see BlobBodyMesh.h). A vertex marked with bone slot
// w = 255 lies on the smooth curve through its two outline bones (Hermite, with the
// bones' turned tangents), or for an inner vertex on the line from the centre bone out to
// that curve, raised into a dome toward the viewer.
//   a_Bones   = (rim bone b, rim bone b + 1, centre bone, 255)
//   a_Weights = (t along the span, f = 0 centre .. 1 rim, span angle in radians, 0)

bool IsCageVertex() { return a_Bones.w > 254.5; }

void CageVertex(out vec3 world, out vec3 normal) {
    float first = i_Extra.x;
    mat4 w0 = BoneMatrix(first + a_Bones.x);
    mat4 w1 = BoneMatrix(first + a_Bones.y);
    mat4 wc = BoneMatrix(first + a_Bones.z);
    float t = a_Weights.x, f = a_Weights.y, span = a_Weights.z;
    // Bind angles of the two bones, from the vertex's own bind angle.
    float a0 = atan(a_Position.y, a_Position.x) - t * span;
    vec3 u0 = vec3(cos(a0), sin(a0), 0.0);
    vec3 u1 = vec3(cos(a0 + span), sin(a0 + span), 0.0);
    vec3 p0 = (w0 * vec4(u0, 1.0)).xyz;
    vec3 p1 = (w1 * vec4(u1, 1.0)).xyz;
    float chord = distance(p0, p1);
    vec3 m0 = normalize(mat3(w0) * vec3(-u0.y, u0.x, 0.0) + vec3(1e-7)) * chord;
    vec3 m1 = normalize(mat3(w1) * vec3(-u1.y, u1.x, 0.0) + vec3(1e-7)) * chord;
    float t2 = t * t, t3 = t2 * t;
    vec3 rim = (2.0 * t3 - 3.0 * t2 + 1.0) * p0 + (t3 - 2.0 * t2 + t) * m0 + (-2.0 * t3 + 3.0 * t2) * p1 + (t3 - t2) * m1;
    vec3 d = (6.0 * t2 - 6.0 * t) * p0 + (3.0 * t2 - 4.0 * t + 1.0) * m0 + (6.0 * t - 6.0 * t2) * p1 + (3.0 * t2 - 2.0 * t) * m1;
    vec3 centre = wc[3].xyz;
    // The bones run counter-clockwise, so the outward side of the curve is on its right.
    vec2 outward = normalize(vec2(d.y, -d.x) + vec2(1e-7));
    float up = sqrt(max(0.0, 1.0 - f * f));
    world = centre + (rim - centre) * f + mat3(wc) * vec3(0.0, 0.0, a_Position.z);
    normal = normalize(vec3(outward * f, -up));
}
