/*
 * Turns three ranges and a time into a vector. The cartesian path samples each axis by itself,
 * while the polar and directional paths go through SampleMagnitude, whose sine runs between min
 * and max instead of swinging around zero. Random draws advance the generator, so their number and
 * order affect later results.
 */
#include "Engine/particles/RangeSampling.h"

#include "Engine/particles/ParticleRandom.h"

#include <cmath>

namespace tkx {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

float& Axis(CVector& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

CVector SampleCartesian(const RandomRange (&ranges)[3], float time)
{
    CVector value{0.0f, 0.0f, 0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const RandomRange& range = ranges[axis];
        // In sine mode min is the amplitude and max is not read: min 2 swings between -2 and 2.
        if (range.mode == RandomRange::kRandom)
            Axis(value, axis) = ParticleRandomIn(range.min, range.max);
        else if (range.mode == RandomRange::kSine)
            Axis(value, axis) = std::sin(time * range.frequency) * range.min;
    }
    return value;
}

float SampleMagnitude(const RandomRange& range, float time)
{
    if (range.mode == RandomRange::kRandom)
        return ParticleRandomIn(range.min, range.max);
    if (range.mode == RandomRange::kSine)
        return range.min + std::fabs(std::sin(time * range.frequency)) * (range.max - range.min);
    return 0.0f;
}

CVector SamplePolar(const RandomRange (&ranges)[3], float time)
{
    // Separate statements fix the order of the draws.
    const float radius = SampleMagnitude(ranges[0], time);
    const float azimuth = SampleMagnitude(ranges[1], time) * kRadiansPerDegree;
    const float elevation = SampleMagnitude(ranges[2], time) * kRadiansPerDegree;
    if (azimuth == 0.0f && elevation == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    // Radius 2, azimuth 90 and elevation 0 give about (2, 0, 0).
    const float flat = radius * std::cos(elevation);
    return {flat * std::sin(azimuth), radius * std::sin(elevation), flat * std::cos(azimuth)};
}

CVector SampleAlong(const RandomRange (&ranges)[3], float time, const CVector& direction)
{
    return direction * SampleMagnitude(ranges[0], time);
}

}  // namespace tkx
