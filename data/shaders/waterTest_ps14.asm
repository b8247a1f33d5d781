// Water at pixel-shader level 1.4: the tints in c5 (reflection) and c6 (refraction).
layout(location = 5) uniform vec4 c5;
layout(location = 6) uniform vec4 c6;
#define REFLECTION_TINT c5
#define REFRACTION_TINT c6
#include "waterBump.psh"
