// Dust and smoke without fog: textured particles lit by the weather.
#define PARTICLE_LIT 1
#include "particles.fxh"
