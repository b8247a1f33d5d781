// Location's debug drawing for the live world's overlay (ai_location_debug).
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"

#include <cmath>
#include <numbers>

namespace ai {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kArrowLength = 2.0f;
constexpr float kArrowHead = 0.5f;
constexpr float kCircleLift = 2.0f;
constexpr float kNameHeight = 12.0f;
constexpr int kCircleSegments = 32;

// The circle of the radius about the centre in the plane of the two unit axes.
void DrawCircle(const CVector& centre, float radius, const CVector& u, const CVector& v, uint32_t colour)
{
    CVector previous = centre + u * radius;
    // Runs up to and including the last segment so that the final point, at the full turn, closes
    // the circle; each step is 11.25 degrees, and i = 8 gives centre + v * radius.
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(kCircleSegments);
        const CVector next = centre + (u * std::cos(angle) + v * std::sin(angle)) * radius;
        AddDebugLine(previous, next, colour);
        previous = next;
    }
}

// A shaft along the direction and two barbs back from its tip; nothing for no direction.
void DrawArrow(const CVector& from, const CVector& direction, uint32_t colour)
{
    // A zero vector has no direction to normalise; out directions that were not set stay zero, so
    // they draw nothing.
    if (direction.LengthSq() <= CVector::kZeroLengthSq)
        return;
    const CVector along = direction.Normalized();
    const CVector tip = from + along * kArrowLength;
    // The horizontal perpendicular: (0, 0, 1) gives (-1, 0, 0). A vertical direction leaves
    // nothing of it, hence the x axis instead.
    CVector side(-along.z, 0.0f, along.x);
    if (side.LengthSq() <= CVector::kZeroLengthSq)
        side = CVector(1.0f, 0.0f, 0.0f);
    // The tip is 2 units out and the barbs run back 0.5 along and 0.5 aside, so each stands at 45
    // degrees to the shaft.
    const CVector back = tip - along * kArrowHead;
    AddDebugLine(from, tip, colour);
    AddDebugLine(tip, back + side.Normalized() * kArrowHead, colour);
    AddDebugLine(tip, back - side.Normalized() * kArrowHead, colour);
}

}  // namespace

void Location::DrawDebug(int mode) const
{
    const CVector position = GetPosition();
    const bool teleport = m_kind == LK_MP_TELEPORT;
    if (teleport || (m_kind == LK_MP_RESPAWN && !HasSpawnList()))
        for (const CVector& direction : m_outDirections)
            DrawArrow(position, direction, kRed);
    uint32_t colour = kWhite;
    if (m_kind == LK_MP_RESPAWN)
        colour = HasSpawnList() ? kGreen : kRed;
    else if (teleport)
        colour = kBlue;
    const float radius = GetRadius();
    const CVector x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    // The name goes at the top of what is drawn: at the sphere's radius in the full view, at the
    // height of the lifted circle in mode 1.
    float top = radius;
    if (mode == 1) {
        top = kCircleLift;
        DrawCircle(position + y * kCircleLift, radius, x, z, colour);
    } else {
        // Three circles in the planes xz, xy and zy outline the sphere.
        DrawCircle(position, radius, x, z, colour);
        DrawCircle(position, radius, x, y, colour);
        DrawCircle(position, radius, z, y, colour);
    }
    DrawDebugText(position + y * top, colour, kNameHeight, GetName());
}

}  // namespace ai
