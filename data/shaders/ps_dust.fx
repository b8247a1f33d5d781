// Dust and smoke: textured particles lit by the weather, fading in the fog.
#define PARTICLE_LIT 1
#define PARTICLE_FOG 1
#include "particles.fxh"
