// Water at pixel-shader level 1.1 (vertex stage).
#include "waterBump.vsh"
