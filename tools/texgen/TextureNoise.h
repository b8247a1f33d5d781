// Deterministic noise for the generated textures: an integer hash, tileable value noise over a
// square side and its fractal sum. The same values on every run and platform.
#pragma once
#include <cstdint>

namespace texgen {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);
// The hash as a value in 0 .. 1.
float HashUnit(uint32_t x, uint32_t y, uint32_t seed);
// Value noise of the given lattice period that tiles over the side, 0 .. 1.
float Noise(float x, float y, int period, int side, uint32_t seed);
// Octaves of value noise from the first period on, each of twice the period and half the
// weight of the one before, normalised to 0 .. 1.
float Fractal(float x, float y, int side, uint32_t seed, int firstPeriod = 4, int octaves = 4);

}  // namespace texgen
