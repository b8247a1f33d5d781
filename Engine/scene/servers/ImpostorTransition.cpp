#include "Engine/scene/servers/ImpostorTransition.h"

#include "Core/math/CVector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kImpostorViews = float(kImpostorViewCount);

float WrapAngle(float angle)
{
    if (angle < 0.0f)
        angle += kFullTurn;
    if (angle >= kFullTurn)
        angle -= kFullTurn;
    return angle;
}

float Yaw(const CVector& centre, const CVector& eye)
{
    return std::atan2(eye.x - centre.x, -(eye.z - centre.z));
}

// The node's heading relative to the direction from the eye, in [0, 2 pi).
float RelativeHeading(const Quaternion& q, float yaw)
{
    const float sign = q.y < 0.0f ? -1.0f : 1.0f;
    return WrapAngle(yaw + 2.0f * sign * std::acos(std::clamp(q.w, -1.0f, 1.0f)));
}

// The nearest view; a heading just short of a full turn rounds to the view after 8, which is 0.
int NearestView(float heading)
{
    return int(std::clamp(heading, 0.0f, kFullTurn) * kImpostorViews / kFullTurn + 0.5f) % kImpostorViewCount;
}

}  // namespace

int ImpostorView(const Quaternion& q, const CVector& centre, const CVector& eye)
{
    return NearestView(RelativeHeading(q, Yaw(centre, eye)));
}

std::array<float, 4> ImpostorConstant(const CVector& position, float minY, float scale, int view)
{
    return {position.x, position.y + minY * scale, position.z, float(view) + 100.0f * std::trunc(100.0f * scale)};
}

float ImpostorTurnWeight(float distance, float featureDistance, float threshold)
{
    const float weight = (distance - featureDistance) / (threshold - featureDistance);
    // A threshold at the feature distance makes the weight NaN or infinite: the turn is complete.
    if (!(weight > 0.0f))
        return std::isnan(weight) ? 1.0f : 0.0f;
    return std::min(weight, 1.0f);
}

Quaternion ImpostorTurnRotation(const Quaternion& q, const CVector& centre, const CVector& eye, float featureDistance,
                                float threshold)
{
    const float yaw = Yaw(centre, eye);
    const int view = NearestView(RelativeHeading(q, yaw));
    const float turn = WrapAngle(float(view) * kFullTurn / kImpostorViews - yaw);
    const Quaternion target(0.0f, std::sin(turn * 0.5f), 0.0f, std::cos(turn * 0.5f));
    return Quaternion::Slerp(q, target, ImpostorTurnWeight((eye - centre).Length(), featureDistance, threshold));
}
