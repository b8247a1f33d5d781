// The surf strips along the shore lines: per shore point a pair of vertices, first the land edge
// (white at the land alpha, v = 1) then the water edge (white, alpha 0, v = 0), u alternating 0, 1
// along the line. The side of point i is the segment from point i + 1 to i turned in the plane
// (d.z, 0, -d.x); the water edge lies width along it at the point's height, the land edge depth
// the other way, lifted by elevation but not above the ground, and the sides swap where the
// ground at the water edge rises above the point. The last point takes the last segment's side,
// and a closed line (ends closer than 0.1) repeats its first pair instead. Lines of one point
// reserve their pair without writing it.
//
// The beach waves slide the strips' texture: t and s are fixed (tcomp, scomp not negative) or
// level + amplitude x sin(phase of the frequency at the time + phase offset); a term whose
// frequency gives no whole period of at least 1 ms stays at its level. The texture transform
// maps (u, v) to (u, s (v + t)).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

#include <cstdint>
#include <functional>

struct BeachWave;

namespace shores {

struct StripVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

struct StripParams {
    float width = 7.0f;
    float depth = 3.0f;
    float elevation = 2.0f;
    int landAlpha = 192;
};

// 16-bit indices reach this many vertices.
inline constexpr size_t kMaxStripVertices = 65535;

// Two slots per point of every line.
size_t StripVertexCount(const tkx::Vector<tkx::Vector<CVector>>& lines);
tkx::Vector<StripVertex> BuildStrips(const tkx::Vector<tkx::Vector<CVector>>& lines,
                                     const std::function<float(float x, float z)>& ground, const StripParams& params);

float WaveTerm(float fixed, float level, float amplitude, float phase, float frequency, uint32_t nowMs);
CMatrix WaveTransform(const BeachWave& wave, uint32_t nowMs);

}  // namespace shores
