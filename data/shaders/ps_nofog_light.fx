// Glows and sparks without fog: textured particles that shine by themselves.
#include "particles.fxh"
