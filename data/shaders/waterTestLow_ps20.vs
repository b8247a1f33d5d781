// Water at level 2.0, low quality: flat patches.
#include "waterSurface.vsh"
