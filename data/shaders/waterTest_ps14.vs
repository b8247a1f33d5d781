// Water at pixel-shader level 1.4 (vertex stage).
#include "waterBump.vsh"
