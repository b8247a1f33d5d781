/*
 * Turns a marker shape into line segments that sit just above the terrain. BuildSightShape picks a
 * drawing function, which plans points in the frame's x-z plane; the pen gives each point its
 * height from the ground callback and collects the lines. The resulting points are in the frame's
 * space, not the world's.
 */
#include "Engine/scene/servers/SightShapes.h"

#include <cmath>
#include <iterator>

namespace sightshapes {

// Sixteen steps of pi / 8 make one full turn, and a notch every 4 steps gives the four quarters
// DrawFlower expects. These constants must change together.
constexpr int kCircleSteps = 16;
constexpr float kStep = 0.3926991f;  // pi / 8
constexpr float kFlowerOffset = 0.19634955f;
constexpr float kSightReach = 1.1f;
constexpr int kNotchEvery = 4;

// Collects the shape's lines: each point given in the x-z plane of the frame gets the height
// that puts it kHeightAboveGround above the ground under it.
class TerrainPen {
public:
    TerrainPen(const CMatrix& frame, const GroundHeight& ground, std::vector<SightLine>& lines)
        : m_frame(frame), m_ground(ground), m_lines(lines)
    {
    }

    CVector Lift(float x, float z) const
    {
        const float wx = m_frame.m41 + x * m_frame.m11 + z * m_frame.m31;
        const float wz = m_frame.m43 + x * m_frame.m13 + z * m_frame.m33;
        // The frame's own height is subtracted because the result is local to it: with ground at
        // 12 and the frame at 10, y is 2 plus kHeightAboveGround. This assumes an upright frame,
        // as its tilt is not applied.
        return {x, m_ground(wx, wz) - m_frame.m42 + kHeightAboveGround, z};
    }
    void Line(const CVector& a, const CVector& b) const { m_lines.push_back({a, b}); }

private:
    const CMatrix& m_frame;
    const GroundHeight& m_ground;
    std::vector<SightLine>& m_lines;
};

CVector RingPoint(const TerrainPen& pen, float radius, float angle)
{
    return pen.Lift(radius * std::cos(angle), radius * std::sin(angle));
}

void DrawRing(const TerrainPen& pen, float radius)
{
    CVector previous = RingPoint(pen, radius, 0.0f);
    for (int k = 1; k <= kCircleSteps; ++k) {
        // The last step returns to angle 0, up to rounding, which closes the ring.
        const CVector point = RingPoint(pen, radius, float(k) * kStep);
        pen.Line(previous, point);
        previous = point;
    }
}

void DrawSightCross(const TerrainPen& pen, float radius)
{
    // The arms pass the ring by a tenth: radius 10 gives a reach of 11. Only their end points are
    // lifted to the ground.
    const float reach = kSightReach * radius;
    pen.Line(pen.Lift(-reach, 0.0f), pen.Lift(reach, 0.0f));
    pen.Line(pen.Lift(0.0f, -reach), pen.Lift(0.0f, reach));
}

// The ring with a gap at each quarter, bordered by two lines running inwards.
void DrawFlower(const TerrainPen& pen, float radius)
{
    // Starting half a step late centres each gap on an axis: step 4 runs from 78.75 to 101.25
    // degrees, around 90.
    CVector previous = RingPoint(pen, radius, kFlowerOffset);
    for (int k = 1; k <= kCircleSteps; ++k) {
        const CVector point = RingPoint(pen, radius, float(k) * kStep + kFlowerOffset);
        if (k % kNotchEvery != 0) {
            pen.Line(previous, point);
        } else {
            const int quarter = k / kNotchEvery;
            // Half the gap's chord, about 1.95 for radius 10 on level ground. The border lines
            // stop at this distance from the centre, so lines of neighbouring gaps meet at a
            // corner.
            const float h = (point - previous).Length() * 0.5f;
            CVector a, b;
            // Even quarters lie on the x axis and odd ones on z. The sign keeps the inner end on
            // the gap's own side: quarter 2 is at 180 degrees, so s is -1.
            if (quarter % 2 == 0) {
                const float s = quarter == 4 ? 1.0f : -1.0f;
                a = pen.Lift(s * h, point.z);
                b = pen.Lift(s * h, previous.z);
            } else {
                const float s = quarter == 1 ? 1.0f : -1.0f;
                a = pen.Lift(point.x, s * h);
                b = pen.Lift(previous.x, s * h);
            }
            pen.Line(point, a);
            pen.Line(previous, b);
        }
        previous = point;
    }
}

void DrawArrow(const TerrainPen& pen, float a)
{
    const float outline[][2] = {{-a, 0.0f}, {0.0f, -a}, {a, 0.0f}, {a / 2, 0.0f}, {a / 2, a}, {-a / 2, a}, {-a / 2, 0.0f}};
    constexpr int count = int(std::size(outline));
    for (int i = 0; i < count; ++i) {
        // The modulo joins the seventh point to the first and closes the outline, whose tip is at
        // -z.
        const int next = (i + 1) % count;
        pen.Line(pen.Lift(outline[i][0], outline[i][1]), pen.Lift(outline[next][0], outline[next][1]));
    }
}

}  // namespace sightshapes

std::vector<SightLine> BuildSightShape(SightShape shape, float radius, const CMatrix& frame, const GroundHeight& ground)
{
    std::vector<SightLine> lines;
    // The pen refers to lines, so the vector is declared first and returned only after drawing. An
    // unlisted shape value gives an empty result.
    const sightshapes::TerrainPen pen(frame, ground, lines);
    switch (shape) {
    case SightShape::kCircle:
        sightshapes::DrawRing(pen, radius);
        break;
    case SightShape::kSight:
        sightshapes::DrawRing(pen, radius);
        sightshapes::DrawSightCross(pen, radius);
        break;
    case SightShape::kFlower:
        sightshapes::DrawFlower(pen, radius);
        break;
    case SightShape::kArrow:
        sightshapes::DrawArrow(pen, radius);
        break;
    }
    return lines;
}
