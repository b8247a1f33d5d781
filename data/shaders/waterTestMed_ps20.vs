// Water at level 2.0, medium quality: flat patches.
#include "waterSurface.vsh"
