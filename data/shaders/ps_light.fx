// Glows and sparks: textured particles that shine by themselves, fading in the fog.
#define PARTICLE_FOG 1
#include "particles.fxh"
