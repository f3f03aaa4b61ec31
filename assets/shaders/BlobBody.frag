// The plain jelly body. Properties: _Color (per object), _RimColor, _Glossiness, _RimPower.
#include "BlobShading.glsl"

void main() { Finish(JellyShade(v_Color.rgb, normalize(v_Normal)), 1.0); }
