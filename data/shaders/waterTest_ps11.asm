// Water at pixel-shader level 1.1: the tints in c0 (reflection) and c1 (refraction), the
// offsets through the bump-environment matrices of stages 2 and 3.
layout(location = 0) uniform vec4 c0;
layout(location = 1) uniform vec4 c1;
#define REFLECTION_TINT c0
#define REFRACTION_TINT c1
#define BUMP_ENV_MATRICES
#include "waterBump.psh"
