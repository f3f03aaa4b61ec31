// BlobRainbow: the common blob vertex stage.
#include "BlobVertex.glsl"
