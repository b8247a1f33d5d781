/*
 * Stores a camera path as spline points, spreads the flight time over them and evaluates position,
 * rotation and zoom at a given time. The stored list carries an extra copy of the first and the
 * last point, so that each real segment has the two outer neighbours a Catmull-Rom curve needs.
 * The editing methods strip these copies, change the list and add them again. Editing does not
 * recompute flyTime, so BuildSpline has to run before Evaluate can follow the new points.
 */
#include "Engine/Cinematic/CameraPath.h"

#include "Core/Assert.h"
#include "Core/console/IConsole.h"
#include "Core/math/CatmullRom.h"
#include "Engine/EngineConsole.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace camerapath {
namespace {

constexpr float kNear = 0.001f;
// Near a chord of 1 the sampling step of SegmentLength tends to 0; the samples stop here.
constexpr int kMaxSegmentSamples = 10000;

bool Near(float a, float b)
{
    return std::fabs(a - b) < kNear;
}

void PrintInvalidPointNumber()
{
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print("Error: invalid point number\n");
}

// The share of the segment covered at local time g by a speed going linearly from a to b; g
// itself when the two speeds cancel out.
float SpeedWeightedParameter(float g, float a, float b)
{
    // With speeds 1 and 3, half the time covers (2 * 0.5 + 2) * 0.5 / 4 = 0.375 of the segment;
    // equal speeds give g back, and g = 1 gives 1.
    const float sum = a + b;
    return sum == 0.0f ? g : ((b - a) * g + 2.0f * a) * g / sum;
}

}  // namespace
}  // namespace camerapath

// flyTime is left out on purpose of the comparison: BuildSpline gives the copies of a single point
// different times, and RemoveSplineEnds must still recognise them as alike. Rotations are compared
// by component, so q and -q differ.
bool CinematicPoint::IsNear(const CinematicPoint& other) const
{
    return (coord - other.coord).Length() < camerapath::kNear && camerapath::Near(rotation.x, other.rotation.x) &&
           camerapath::Near(rotation.y, other.rotation.y) && camerapath::Near(rotation.z, other.rotation.z) &&
           camerapath::Near(rotation.w, other.rotation.w) && camerapath::Near(zoom, other.zoom) && camerapath::Near(speed, other.speed);
}

bool CinematicPoint::IsFinite() const
{
    const float numbers[] = {coord.x, coord.y, coord.z, rotation.x, rotation.y, rotation.z, rotation.w, zoom, speed, flyTime};
    return std::all_of(std::begin(numbers), std::end(numbers), [](float n) { return std::isfinite(n); });
}

void CameraPath::AddSplineEnds()
{
    if (m_points.empty())
        return;
    m_points.insert(m_points.begin(), m_points.front());
    m_points.push_back(m_points.back());
    // A single point has become three here and needs a fourth copy, since a segment is evaluated
    // from four points. Two points A, B are already stored as A, A, B, B.
    if (m_points.size() < 4)
        m_points.push_back(m_points.back());
    // q and -q are the same rotation, but blending between opposite signs would take the long way
    // round. Going forward compares each point with a neighbour whose sign is already settled.
    for (size_t i = 1; i < m_points.size(); ++i)
        if (Quaternion::Dot(m_points[i - 1].rotation, m_points[i].rotation) < 0.0f)
            m_points[i].rotation *= -1.0f;
}

void CameraPath::RemoveSplineEnds()
{
    // One point is stored as four copies; taking one off each end would leave two, so the list is
    // cut to its first entry instead.
    if (m_points.size() == 4 && m_points[0].IsNear(m_points[3])) {
        m_points.resize(1);
        return;
    }
    if (!m_points.empty())
        m_points.erase(m_points.begin());
    if (!m_points.empty())
        m_points.pop_back();
}

void CameraPath::BuildSpline(int n, bool computeLength)
{
    if (!tkx::Assert(n >= 1, "pointNum >= 1"))
        return;
    if (computeLength)
        ComputeLength(n);
    // First pass, even spacing: with n = 1, four real points (six stored) and a total of 12, the
    // times are 0, 0, 4, 8, 12, 12. The middle loop runs only for n <= count - 3, so its divisor
    // is at least 1.
    const int count = GetStoredCount();
    const float total = m_fullTime;
    for (int k = 0; k < n && k < count; ++k)
        m_points[k].flyTime = 0.0f;
    for (int k = n; k <= count - 3; ++k)
        m_points[k].flyTime = total * float(k - n) / float(count - n - 2);
    for (int k = std::max(count - 2, 0); k < count; ++k)
        m_points[k].flyTime = total;
    if (!tkx::Assert(count == 0 || count >= 4, "empty() || size() >= 4") || count == 0)
        return;

    // Second pass: each segment's even time is scaled by mean speed over its own speed, so slow
    // segments last longer. The end time stays as it was and the last segment takes what is left.
    // In the example above, speeds 3, 3, 1, 1 have a mean of 2 and turn 0, 4, 8, 12 into 0, 2.67,
    // 6.67, 12.
    float meanSpeed = 0.0f;
    for (int j = 1; j <= count - 3; ++j)
        meanSpeed += (m_points[j].speed + m_points[j + 1].speed) * 0.5f;
    meanSpeed /= float(count - 3);
    float previousOld = m_points[1].flyTime;
    for (int k = 2; k <= count - 3; ++k) {
        const float old = m_points[k].flyTime;
        const float pairSpeed = m_points[k - 1].speed + m_points[k].speed;
        const float weight = pairSpeed == 0.0f ? 1.0f : meanSpeed * 2.0f / pairSpeed;
        m_points[k].flyTime = m_points[k - 1].flyTime + (old - previousOld) * weight;
        // The unscaled time is kept aside because the point's flyTime has just been overwritten
        // and the next difference needs the even spacing.
        previousOld = old;
    }
}

void CameraPath::ComputeLength(int n)
{
    if (!tkx::Assert(n >= 1, "pointNum >= 1"))
        return;
    // The sum starts at segment n - 1, which is why n must be at least 1. The doubled end points
    // add nothing, as their chord is 0.
    m_fullLength = 0.0f;
    for (int a = n; a < GetStoredCount(); ++a)
        m_fullLength += SegmentLength(a - 1);
}

float CameraPath::SegmentLength(int i) const
{
    const CVector& from = m_points[i].coord;
    const CVector& to = m_points[i + 1].coord;
    const float chord = (to - from).Length();
    if (chord < camerapath::kNear)
        return 0.0f;
    // The step depends on the chord: a length of 2 gives 0.005, about 200 samples, and very long
    // chords approach 0.01, about 100. At a chord of 1 the step is 0 and the fixed sample count
    // takes over.
    float step = std::fabs(1.0f - 1.0f / chord) * 0.01f;
    int samples = camerapath::kMaxSegmentSamples;
    if (step * float(camerapath::kMaxSegmentSamples) > 1.0f)
        samples = int(1.0f / step);
    else
        step = 1.0f / float(camerapath::kMaxSegmentSamples);
    // At either end of the list the missing neighbour is replaced by the end point itself.
    const CVector& before = m_points[size_t(std::max(i - 1, 0))].coord;
    const CVector& after = m_points[size_t(std::min(i + 2, GetStoredCount() - 1))].coord;
    float length = 0.0f;
    CVector previous = from;
    for (int k = 0; k < samples; ++k) {
        const CVector sample = CatmullRom(before, from, to, after, float(k) * step);
        length += (sample - previous).Length();
        previous = sample;
    }
    // The samples stop short of the segment's end, so the last piece up to it is added here.
    return length + (to - previous).Length();
}

bool CameraPath::Evaluate(float t, CVector& position, Quaternion& rotation, float& zoom) const
{
    // A stored path holds no point or at least four.
    const int count = GetStoredCount();
    if (count < 4)
        return false;
    // Finds the first point not yet passed, then steps back to the start of its segment. With
    // times 0, 0, 4, 8, 12, 12 and t = 5 the search stops at 3, so the segment runs from 2 to 3
    // and g is 0.25.
    int i = 1;
    while (i < count && t > m_points[i].flyTime)
        ++i;
    if (i == count) {
        const CinematicPoint& last = m_points.back();
        position = last.coord;
        rotation = last.rotation;
        zoom = last.zoom;
        return true;
    }
    if (i > 1)
        --i;
    // The curve reads points i - 1 to i + 2. Stepping back to count - 3 at most keeps the upper
    // index in range, and with at least four points i stays 1 or more.
    while (i != 0 && i + 2 >= count)
        --i;
    const CinematicPoint& before = m_points[i - 1];
    const CinematicPoint& a = m_points[i];
    const CinematicPoint& b = m_points[i + 1];
    const CinematicPoint& after = m_points[i + 2];

    // A segment of no (or negative) duration is at its start.
    const float duration = b.flyTime - a.flyTime;
    const float g = duration > 0.0f ? (t - a.flyTime) / duration : 0.0f;
    const float u = camerapath::SpeedWeightedParameter(g, a.speed, b.speed);
    // Between two points at the same place the position and zoom of the first are held, while the
    // rotation below still blends, so the camera can turn on the spot.
    if ((a.coord - b.coord).Length() > camerapath::kNear) {
        position = CatmullRom(before.coord, a.coord, b.coord, after.coord, u);
        zoom = CatmullRomScalar(before.zoom, a.zoom, b.zoom, after.zoom, u);
    } else {
        position = a.coord;
        zoom = a.zoom;
    }
    rotation = Quaternion::SquadSpline(before.rotation, a.rotation, b.rotation, after.rotation, u);
    return true;
}

void CameraPath::AddPoint(const CinematicPoint& point)
{
    RemoveSplineEnds();
    m_points.push_back(point);
    AddSplineEnds();
}

void CameraPath::InsertPoint(int n, const CinematicPoint& point)
{
    // With the end copies gone, n counts the real points from 0. Here n equal to the count is
    // valid and appends, whereas SetPoint and RemovePoint refuse it.
    RemoveSplineEnds();
    if (n >= 0 && n <= GetStoredCount())
        m_points.insert(m_points.begin() + n, point);
    else
        camerapath::PrintInvalidPointNumber();
    AddSplineEnds();
}

void CameraPath::SetPoint(int n, const CinematicPoint& point)
{
    RemoveSplineEnds();
    if (n >= 0 && n < GetStoredCount())
        m_points[size_t(n)] = point;
    else
        camerapath::PrintInvalidPointNumber();
    AddSplineEnds();
}

void CameraPath::RemovePoint(int n)
{
    RemoveSplineEnds();
    if (n >= 0 && n < GetStoredCount())
        m_points.erase(m_points.begin() + n);
    else
        camerapath::PrintInvalidPointNumber();
    // Runs after a refused number too, since the copies were already taken off. If the last point
    // was removed, the list stays empty.
    AddSplineEnds();
}
