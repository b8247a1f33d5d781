// Water at level 2.0, best quality: swell, both wave maps, the fresnel table, the highlight.
#define WATER_SWELL
#include "waterSurface.vsh"
