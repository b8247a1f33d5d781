/*
 * Builds smooth repeatable noise in layers: Hash scrambles integer coordinates, Noise blends the
 * hashed values of the four surrounding lattice points, and Fractal sums several such layers.
 * Tiling comes from Lattice, which wraps its coordinates by the period.
 */
#include "tools/texgen/TextureNoise.h"

#include <cmath>

namespace texgen {

namespace {

float Lattice(int x, int y, int period, uint32_t seed)
{
    // The second modulo brings negatives into range: -1 with period 4 becomes 3.
    const auto wrap = [period](int v) { return uint32_t(((v % period) + period) % period); };
    return HashUnit(wrap(x), wrap(y), seed);
}

}  // namespace

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float HashUnit(uint32_t x, uint32_t y, uint32_t seed)
{
    return float(Hash(x, y, seed) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float y, int period, int side, uint32_t seed)
{
    const float scale = float(period) / float(side);
    const float fx = x * scale, fy = y * scale;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    // These weights have zero slope at lattice points, so no creases show between cells.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float top = Lattice(x0, y0, period, seed) * (1 - sx) + Lattice(x0 + 1, y0, period, seed) * sx;
    const float bottom = Lattice(x0, y0 + 1, period, seed) * (1 - sx) + Lattice(x0 + 1, y0 + 1, period, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

float Fractal(float x, float y, int side, uint32_t seed, int firstPeriod, int octaves)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int octave = 0, period = firstPeriod; octave < octaves; ++octave, period *= 2, weight *= 0.5f) {
        // Each octave gets its own seed, so the layers don't repeat one pattern.
        sum += Noise(x, y, period, side, seed + uint32_t(octave)) * weight;
        total += weight;
    }
    // Four octaves weigh 0.9375 together; dividing restores the full range. At least one octave is
    // needed, or this is 0 / 0.
    return sum / total;
}

}  // namespace texgen
