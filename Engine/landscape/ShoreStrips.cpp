/*
 * Turns shore polylines into one flat vertex array, two vertices per point, and computes the
 * sliding texture matrix for it. The array is sized up front and filled through a running index,
 * so each line starts at twice the number of points before it, whatever the length of the lines.
 * The wave functions share no state with the strip building and depend only on their arguments.
 */
#include "Engine/landscape/ShoreStrips.h"

#include "Core/math/MathUtil.h"
#include "Engine/landscape/Landscape.h"

#include <cmath>
#include <numbers>

namespace shores {

namespace {

// Keeps the division finite for coincident points; their direction becomes zero and both edges
// fall on the point.
constexpr float kLengthEpsilon = 1.1920929e-7f;
constexpr float kClosedDistance = 0.1f;
constexpr uint32_t kWhite = 0xFFFFFF;

struct Pair {
    StripVertex land, water;
};

// With the point at the origin and the next at (10, 0, 0), toP is (-10, 0, 0) and side is (0, 0,
// 1). The defaults then put the water edge at z = 7 and the land edge at z = -3.
Pair PairAt(const CVector& p, const CVector& toP, int index, const std::function<float(float, float)>& ground,
            const StripParams& params)
{
    const CVector d = toP * (1.0f / std::sqrt(toP.LengthSq() + kLengthEpsilon));
    const CVector side(d.z, 0.0f, -d.x);
    CVector water = p + side * params.width, land = p - side * params.depth;
    if (ground(water.x, water.z) > p.y) {
        water = p - side * params.width;
        land = p + side * params.depth;
    }
    land.y = std::min(p.y + params.elevation, ground(land.x, land.z));
    const float u = index % 2 == 1 ? 1.0f : 0.0f;
    // The alpha must stay within 0 to 255 to fit the top byte; 192 gives 0xC0FFFFFF.
    const uint32_t landColour = uint32_t(params.landAlpha) << 24 | kWhite;
    return {{land.x, land.y, land.z, landColour, u, 1.0f}, {water.x, p.y, water.z, kWhite, u, 0.0f}};
}

void Put(tkx::Vector<StripVertex>& out, size_t& next, const Pair& pair)
{
    out[next++] = pair.land;
    out[next++] = pair.water;
}

}  // namespace

size_t StripVertexCount(const tkx::Vector<tkx::Vector<CVector>>& lines)
{
    size_t count = 0;
    for (const tkx::Vector<CVector>& line : lines)
        count += 2 * line.size();
    return count;
}

tkx::Vector<StripVertex> BuildStrips(const tkx::Vector<tkx::Vector<CVector>>& lines,
                                     const std::function<float(float, float)>& ground, const StripParams& params)
{
    tkx::Vector<StripVertex> out(StripVertexCount(lines), StripVertex{});
    size_t next = 0;
    for (const tkx::Vector<CVector>& line : lines) {
        const size_t n = line.size();
        if (n < 2) {
            // Skips the reserved slots, which stay zero, so that later lines keep their offsets.
            next += 2 * n;
            continue;
        }
        const size_t first = next;
        for (size_t i = 0; i + 1 < n; ++i)
            Put(out, next, PairAt(line[i], line[i] - line[i + 1], int(i), ground, params));
        const int last = int(n - 1);
        if ((line.front() - line.back()).Length() < kClosedDistance) {
            // The copy keeps the position and colour of the first pair but takes u from its own
            // index, so the alternation goes on: 5 points end on u = 0, 4 points on u = 1.
            Pair pair{out[first], out[first + 1]};
            pair.land.u = pair.water.u = last % 2 == 1 ? 1.0f : 0.0f;
            Put(out, next, pair);
        } else {
            Put(out, next, PairAt(line[n - 1], line[n - 2] - line[n - 1], last, ground, params));
        }
    }
    return out;
}

float WaveTerm(float fixed, float level, float amplitude, float phase, float frequency, uint32_t nowMs)
{
    if (fixed >= 0.0f)
        return fixed;
    // In single precision, as the frequencies are stored: 0.2 gives 5000 ms.
    const float period = frequency > 0.0f ? 1000.0f / frequency : 0.0f;
    // The negated test also catches NaN, and the upper limit keeps the period within int range for
    // the truncation below.
    if (!(period >= 1.0f) || period > 2.0e9f)
        return level;
    const int whole = tkx::TruncateToInt(double(period));
    // The remainder is taken in integers, so a large clock value loses no precision as a float. At
    // 6250 ms with a period of 5000, 1250 remains: a quarter turn, where the sine is 1 without a
    // phase offset.
    const float x = float(nowMs % uint32_t(whole)) * 2.0f * std::numbers::pi_v<float> / float(whole);
    return level + amplitude * std::sin(x + phase);
}

CMatrix WaveTransform(const BeachWave& wave, uint32_t nowMs)
{
    const float t = WaveTerm(wave.tcomp, wave.tlevel, wave.tamplitude, wave.tphase, wave.tfreq, nowMs);
    const float s = WaveTerm(wave.scomp, wave.slevel, wave.samplitude, wave.sphase, wave.sfreq, nowMs);
    CMatrix m = CMatrix::Identity();
    m.m22 = s;
    // The offset is scaled too, so that v = 1 with t = 0.5 and s = 2 gives 2 + 1 = 3.
    m.m32 = s * t;
    return m;
}

}  // namespace shores
