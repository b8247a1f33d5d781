/*
 * Builds the debug shapes out of single lines. Crosses and circles work out flat points and pass
 * them to DrawDebugLine, which raises both ends to the ground height and hands them to
 * AddDebugLine, where the canvas is checked. The canvas and the height source come from one shared
 * record that is read anew on each call.
 */
#include "GameLogic/DebugDraw.h"

#include "Engine/tkxapp.h"

#include <cmath>

namespace ai {

namespace {

constexpr int kCircleSegments = 40;
// A fortieth of a full turn in radians; it must change along with kCircleSegments or the circle
// won't close.
constexpr float kCircleStep = 0.15707964f;
constexpr float kCircleLift = 0.5f;

float GroundHeight(float x, float z)
{
    ITerrainHeights* terrain = GetDebugDrawServices().terrain;
    return terrain ? terrain->GetHeight(x, z) : 0.0f;
}

}  // namespace

DebugDrawServices& GetDebugDrawServices()
{
    static DebugDrawServices services;
    return services;
}

void AddDebugLine(const CVector& a, const CVector& b, uint32_t colour)
{
    if (IDebugCanvas* canvas = GetDebugDrawServices().canvas)
        canvas->DrawLine(a, b, colour);
}

void AddDebugAxisCross(const CVector& centre, float halfLength, uint32_t colour)
{
    const CVector axes[3] = {{halfLength, 0.0f, 0.0f}, {0.0f, halfLength, 0.0f}, {0.0f, 0.0f, halfLength}};
    for (const CVector& axis : axes)
        AddDebugLine(centre - axis, centre + axis, colour);
}

void DrawDebugLine(const CVector& a, const CVector& b, float lift, uint32_t colour)
{
    // AddDebugLine checks too; leaving here spares the two height lookups.
    if (!GetDebugDrawServices().canvas)
        return;
    // The given y is ignored. Only the ends follow the ground, so a long line can cut through a
    // hill.
    const CVector from(a.x, GroundHeight(a.x, a.z) + lift, a.z);
    const CVector to(b.x, GroundHeight(b.x, b.z) + lift, b.z);
    AddDebugLine(from, to, colour);
}

void DrawDebugCross(const CVector& centre, uint32_t colour, float size, float lift)
{
    // A size of 15 gives h = 7.5, so the diagonals span a 15 by 15 square.
    const float h = size * 0.5f;
    DrawDebugLine(CVector(centre.x + h, 0.0f, centre.z + h), CVector(centre.x - h, 0.0f, centre.z - h), lift, colour);
    DrawDebugLine(CVector(centre.x - h, 0.0f, centre.z + h), CVector(centre.x + h, 0.0f, centre.z - h), lift, colour);
}

void DrawDebugCircle(const CVector& centre, uint32_t colour, float radius)
{
    CVector previous(centre.x + radius, 0.0f, centre.z);
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = static_cast<float>(i) * kCircleStep;
        const CVector next(centre.x + radius * std::cos(angle), 0.0f, centre.z + radius * std::sin(angle));
        DrawDebugLine(previous, next, kCircleLift, colour);
        previous = next;
    }
}

void DrawDebugText(const CVector& point, uint32_t colour, float fontHeight, const CStr& text)
{
    IDebugCanvas* canvas = GetDebugDrawServices().canvas;
    if (!canvas)
        return;
    const CVector screen = canvas->WorldToScreen(point);
    // The projection divides by the depth: behind the camera it mirrors the point.
    if (!(screen.z > 0.0f))
        return;
    canvas->SetOverlayTextStates();
    // Code page 0 is passed while there is no application.
    canvas->SelectFont("Tahoma", fontHeight, tkx::APP0 ? tkx::APP0->GetCodePageInfo().codePage : 0);
    canvas->PrintText(screen.x, screen.y, colour, text);
    canvas->RestoreOverlayTextStates();
}

}  // namespace ai
