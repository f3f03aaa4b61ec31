// Fur shells: the common blob vertex stage, pushed out per shell.
#define FUR_SHELL 1
#include "BlobVertex.glsl"
