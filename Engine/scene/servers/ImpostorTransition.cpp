#include "Engine/scene/servers/ImpostorTransition.h"

#include "Core/math/CVector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kImpostorViews = 9.0f;

float WrapAngle(float angle)
{
    if (angle < 0.0f)
        angle += kFullTurn;
    if (angle >= kFullTurn)
        angle -= kFullTurn;
    return angle;
}

}  // namespace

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
    const float yaw = std::atan2(eye.x - centre.x, -(eye.z - centre.z));
    const float sign = q.y < 0.0f ? -1.0f : 1.0f;
    const float heading = WrapAngle(yaw + 2.0f * sign * std::acos(std::clamp(q.w, -1.0f, 1.0f)));
    const int view = int(heading * kImpostorViews / kFullTurn + 0.5f);
    const float turn = WrapAngle(float(view) * kFullTurn / kImpostorViews - yaw);
    const Quaternion target(0.0f, std::sin(turn * 0.5f), 0.0f, std::cos(turn * 0.5f));
    return Quaternion::Slerp(q, target, ImpostorTurnWeight((eye - centre).Length(), featureDistance, threshold));
}
