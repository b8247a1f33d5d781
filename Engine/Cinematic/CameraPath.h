// A camera path is a timed spline through authored points: each point carries a position, a
// rotation, a zoom value (the cinematic camera applies it as the game speed) and a speed weight.
// The cinematic camera plays paths, its editing mode edits them, and the game's movers evaluate
// them to move objects. Paths live in XML path files: a root "Paths" with "Path" elements
// ("Name", "FullTime", "FullLength") holding "Point" elements ("coord", "rotation" as x y z w,
// "zoom", "speed", "flyTime").
//
// Stored form: a path with points always carries two spline end copies, the first point
// duplicated in front and the last at the end (and once more while fewer than 4 are stored), so
// k authored points are stored as k + 2 (4 for one point) at indices 1..k. The point operations
// take the end copies off, change the authored points and put them back; none recomputes the
// times: BuildSpline does, before a path plays.
//
// Timing: BuildSpline spreads the play time over the points from the first one played, then
// weights each segment by the speeds at its ends (a segment faster than the mean takes less
// time); Evaluate finds the segment of a time and interpolates position and zoom with
// Catmull-Rom and the rotation with squad, at a parameter that follows a speed changing
// linearly along the segment.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

struct CinematicPoint {
    CVector coord{0.0f, 0.0f, 0.0f};
    Quaternion rotation;
    float zoom = 1.0f;
    float speed = 1.0f;
    // Seconds from the start at which the point is reached (BuildSpline).
    float flyTime = 0.0f;

    // Positions, rotation components, zoom and speed each within 0.001; the time is not compared.
    bool IsNear(const CinematicPoint& other) const;
    // Every number of the point is finite.
    bool IsFinite() const;
    // Defaults first, then each attribute that is present.
    void ReadFromXmlNode(const tkx::cmn::XmlNode* node);
    void WriteToXmlNode(tkx::cmn::XmlNode* node) const;
};

class CameraPath {
public:
    // Stored points, end copies included.
    tkx::Vector<CinematicPoint> m_points;
    // The arc length of the spline from the point last played from.
    float m_fullLength = 0.0f;
    float m_fullTime = 1.0f;

    int GetStoredCount() const { return int(m_points.size()); }

    void AddSplineEnds();
    void RemoveSplineEnds();

    // Point times (and, with computeLength, the length) for playing from stored point n >= 1.
    void BuildSpline(int n, bool computeLength);
    void ComputeLength(int n);
    // The arc length of the segment between stored points i and i + 1 (0 <= i < count - 1);
    // the spline's neighbours beyond the stored points are the points at the ends.
    float SegmentLength(int i) const;

    // Position, rotation and zoom at time t; false, leaving them as they are, for an empty path.
    bool Evaluate(float t, CVector& position, Quaternion& rotation, float& zoom) const;

    // Authored indices from 0; an index out of range prints "Error: invalid point number" on the
    // console and changes nothing.
    void AddPoint(const CinematicPoint& point);
    // Before authored point n, 0 <= n <= count.
    void InsertPoint(int n, const CinematicPoint& point);
    void SetPoint(int n, const CinematicPoint& point);
    void RemovePoint(int n);

    // "FullTime" and "FullLength" when present, then the "Point" children as the authored points;
    // false, and no points, when a point has a number that is not finite.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node);
    // "FullTime", "FullLength" and one new "Point" child per authored point.
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
};
