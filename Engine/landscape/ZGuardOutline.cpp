#include "Engine/landscape/ZGuardOutline.h"

#include <cmath>

namespace zguard {
namespace {

bool Inside(const CVector& eye, float low, float high)
{
    return eye.x > low && eye.x < high && eye.z > low && eye.z < high && eye.y > 0.0f && eye.y < kWallHeight;
}

// The box's corners, cut to the eye's side of the fog wall's line (Sutherland-Hodgman on one
// edge); false when the eye is not on the near side or a cut corner lies beyond the fog wall's
// ends.
bool CutBox(const std::array<CVector, 4>& box, const CVector& eye, const FogWall& wall, Outline& outline)
{
    const auto beyond = [&](const CVector& p) { return (p - wall.centre).Dot(wall.along); };
    if (beyond(CVector(eye.x, 0.0f, eye.z)) >= 0.0f)
        return false;
    for (size_t i = 0; i < box.size(); ++i) {
        const CVector& a = box[i];
        const CVector& b = box[(i + 1) % box.size()];
        const float da = beyond(a), db = beyond(b);
        if (da <= 0.0f)
            outline.corners[size_t(outline.count++)] = a;
        if ((da <= 0.0f) == (db <= 0.0f))
            continue;
        const CVector cut = a + (b - a) * (da / (da - db));
        if (std::fabs((cut - wall.centre).Dot(wall.Side())) > kWallHalfWidth)
            return false;
        outline.corners[size_t(outline.count++)] = cut;
    }
    return true;
}

}  // namespace

Outline MakeOutline(const CVector& eye, float low, float high, const std::optional<FogWall>& fogWall)
{
    const std::array<CVector, 4> box{CVector(low, 0.0f, low), CVector(high, 0.0f, low), CVector(high, 0.0f, high),
                                     CVector(low, 0.0f, high)};
    Outline outline;
    if (fogWall && Inside(eye, low, high) && CutBox(box, eye, *fogWall, outline))
        return outline;
    outline = Outline{};
    for (const CVector& corner : box)
        outline.corners[size_t(outline.count++)] = corner;
    outline.fogWall = fogWall;
    return outline;
}

}  // namespace zguard
