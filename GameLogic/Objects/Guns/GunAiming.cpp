// Gun: the turret and barrel angles, the turning step toward a point, the stops, the fire
// geometry and the recoil.
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kHalfTurn = 3.1415927f;
constexpr float kFullTurn = 6.2831855f;
// A turret whose stops lie further apart turns a full circle.
constexpr float kFullCircleRange = 6.283184482025146f;
// The widest stops a mount gives.
constexpr float kWidestStop = 3.1425927f;
// In radians. It lets a turret resting at its stop still count as within its stops when the target
// lies slightly beyond, as IsWithinStopAngles tests the wanted yaw and not the reached one.
constexpr float kStopMargin = 0.1f;
constexpr float kSignThreshold = 1e-6f;
constexpr float kRecoilLift = 0.3f;
constexpr float kFireDirectionLength = 5.0f;
constexpr uint32_t kFireDirectionColour = 0xff00ff00u;
const CVector kUp(0.0f, 1.0f, 0.0f);
const CVector kRight(1.0f, 0.0f, 0.0f);

// Into (-pi, pi].
float Wrap(float angle)
{
    // The remainder of an infinity would be NaN, so a value that is not finite goes back
    // unchanged.
    if (!std::isfinite(angle))
        return angle;
    // The remainder lies in [-pi, pi], so 4.0 becomes about -2.283. The next line moves the lower
    // end to +pi, which gives each direction a single value.
    angle = std::remainder(angle, kFullTurn);
    return angle <= -kHalfTurn ? angle + kFullTurn : angle;
}

int Sign(float value)
{
    // Values within 1e-6 of 0 count as 0, so rounding noise causes no turn and Reaches takes such
    // a difference as arrival.
    return value > kSignThreshold ? 1 : value < -kSignThreshold ? -1 : 0;
}

// Whether a step from current to next reached or passed the target.
bool Reaches(float current, float next, float target)
{
    // Opposite signs mean that the step crossed the target: from 0.2 to -0.1 with a target of 0
    // gives 1 * -1. A zero on either side means that one of the two angles is already on it.
    return Sign(current - target) * Sign(next - target) <= 0;
}

Quaternion TurnAbout(const CVector& axis, float angle)
{
    Quaternion turn;
    turn.FromAxisAngle(axis, angle);
    return turn;
}

CMatrix PoseMatrix(const Quaternion& rotation, const CVector& position)
{
    CMatrix matrix;
    matrix.SetRotationTranslation(rotation, position);
    return matrix;
}

float YawOf(const Quaternion& rotation)
{
    float yaw, pitch, roll;
    rotation.ToMatrix().ToEuler(yaw, pitch, roll);
    return yaw;
}

float TurnAboutXOf(const Quaternion& rotation)
{
    float yaw, pitch, roll;
    rotation.ToMatrix().ToEuler(yaw, pitch, roll);
    return pitch;
}

}  // namespace

// Only the rotation is undone, so this suits directions and not points. A gun without an owner
// keeps the world direction.
CVector Gun::ToOwnerFrame(const CVector& direction) const
{
    const PhysicObj* owner = GetOwner();
    return owner ? owner->GetRotation().GetInverse().Rotate(direction) : direction;
}

// The angles are taken from the mount's middle (the yaw offset), in which the stops are given.
void Gun::ComputeAimAngles(const CVector& point, float dt, float& yaw, float& pitch)
{
    // The direction has unit length, so that its y is the sine of the elevation used for the pitch
    // below.
    const CVector toward = ToOwnerFrame((point - GetBarrelPosition()).Normalized());
    const float current = Wrap(YawOf(GetRelativeRotation()) - m_yawOffset);
    float target = Wrap(std::atan2(toward.x, toward.z) - m_yawOffset);
    // Kept before the target is clamped to the stops. IsWithinStopsBy needs the wanted yaw to tell
    // whether the point lies outside the range the turret can reach.
    m_aimYaw = target;
    const CVector forward = GetRelativeDirection();
    const float step = m_turningSpeed * dt;
    float turned;
    if (m_highStop - m_lowStop > kFullCircleRange) {
        // The side of the forward direction on which the target lies decides the way.
        const float next = target + Wrap(current - float(Sign(forward.x * toward.z - forward.z * toward.x)) * step - target);
        // Both angles are written as the target plus a wrapped difference, so the comparison holds
        // across the seam at pi. With current 3.0, target -3.0 and a step of 0.1 upward, they
        // become about -3.283 and -3.183: the target is not reached, and the result wraps back to
        // 3.1.
        turned = Reaches(target + Wrap(current - target), next, target) ? target : next;
    } else {
        // Between stops the turret must not take the short way through the closed sector, so the
        // differences below are not wrapped. With stops of -1 and 1, a target of 2 becomes 1, and
        // a step from 0.95 to 1.05 ends at 1.
        target = std::clamp(target, m_lowStop, m_highStop);
        const float facing = Wrap(std::atan2(forward.x, forward.z) - m_yawOffset);
        const float next = current - float(Sign(facing - target)) * step;
        turned = std::clamp(Reaches(current, next, target) ? target : next, m_lowStop, m_highStop);
    }
    yaw = Wrap(turned + m_yawOffset);
    // A positive turn of the barrel node about X lowers the barrel, while the pitch here counts
    // upward. Hence the minus sign, which AimAt applies again on the way back.
    const float currentPitch = m_barrelNode ? -TurnAboutXOf(m_barrelNode->GetRotation()) : 0.0f;
    // Rounding can push the y of a unit vector just past 1, where asin would give NaN, so it is
    // clamped first.
    const float targetPitch = std::clamp(std::asin(std::clamp(toward.y, -1.0f, 1.0f)), m_pitchLowStop, m_pitchHighStop);
    // With no difference left the step goes up, but Reaches then reports arrival and the target
    // pitch is used.
    const float nextPitch = currentPitch + (targetPitch - currentPitch < 0.0f ? -step : step);
    pitch = std::clamp(Reaches(currentPitch, nextPitch, targetPitch) ? targetPitch : nextPitch, m_pitchLowStop,
                       m_pitchHighStop);
}

void Gun::AimAt(const CVector& point, float dt)
{
    float yaw, pitch;
    ComputeAimAngles(point, dt, yaw, pitch);
    SetAngles(yaw, -pitch);
}

// The yaw turns the whole part and the pitch turns only the barrel node, with the sign that
// GetAngles returns. Without a barrel node the pitch is dropped.
void Gun::SetAngles(float yaw, float pitch)
{
    SetRelativeRotation(TurnAbout(kUp, yaw));
    if (m_barrelNode)
        m_barrelNode->SetRotation(TurnAbout(kRight, pitch));
}

void Gun::GetAngles(float& yaw, float& pitch) const
{
    yaw = YawOf(GetRelativeRotation());
    pitch = m_barrelNode ? TurnAboutXOf(m_barrelNode->GetRotation()) : 0.0f;
}

bool Gun::IsWithinStopAngles() const
{
    return IsWithinStopsBy(kStopMargin);
}

bool Gun::IsWithinStopsBy(float margin) const
{
    return m_highStop - m_lowStop > kFullCircleRange ||
           (m_aimYaw > m_lowStop - margin && m_aimYaw < m_highStop + margin);
}

// Keeping low <= 0 <= high gives the clamps in ComputeAimAngles a valid range. Two fully open
// stops span about 6.28519, just above kFullCircleRange, and so select the full circle.
void Gun::SetStopAngles(float low, float high)
{
    m_lowStop = std::clamp(low, -kWidestStop, 0.0f);
    m_highStop = std::clamp(high, 0.0f, kWidestStop);
}

bool Gun::IsDirectionWithinPitchLimits(const CVector& direction) const
{
    const float pitch = std::asin(std::clamp(ToOwnerFrame(direction.Normalized()).y, -1.0f, 1.0f));
    return pitch >= m_pitchLowStop && pitch <= m_pitchHighStop;
}

// The cross product of two unit vectors is as long as the sine of the angle between them, so the
// tolerance is a sine: 0.1 stands for about 5.7 degrees.
bool Gun::IsAimedAt(const CVector& point, float tolerance) const
{
    const CVector toward = (point - GetBarrelPosition()).Normalized();
    return tolerance > toward.Cross(GetFireDirection().Normalized()).Length();
}

CMatrix Gun::GetBarrelWorldMatrix() const
{
    const CMatrix part = PoseMatrix(GetRotation(), GetPosition());
    if (!m_barrelNode)
        return part;
    // The local pose stands on the left: a point goes from the barrel to the part and then to the
    // world. Swapping the factors would swing the barrel's offset wrongly.
    return CMatrix::Multiply(PoseMatrix(m_barrelNode->GetRotation(), m_barrelNode->GetOrigin()), part);
}

// Without a barrel node the load points stand on the part's pose.
CMatrix Gun::GetFireMatrix(int barrel) const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    // An unknown barrel number or a missing prototype falls back to the identity, so the fire
    // matrix is then the barrel's own pose.
    const bool known = prototype && barrel >= 0 && size_t(barrel) < prototype->GetFireLoadPoints().size();
    const CMatrix loadPoint = known ? prototype->GetFireLoadPoints()[size_t(barrel)] : CMatrix::Identity();
    return CMatrix::Multiply(loadPoint, GetBarrelWorldMatrix());
}

CVector Gun::GetFirePoint() const
{
    const CMatrix matrix = GetFireMatrix(m_currentBarrel);
    return CVector(matrix.m41, matrix.m42, matrix.m43);
}

// The barrel points along the load point's +Y.
CVector Gun::GetFireDirection() const
{
    const CMatrix matrix = GetFireMatrix(m_currentBarrel);
    return CVector(matrix.m21, matrix.m22, matrix.m23);
}

CVector Gun::GetBarrelPosition() const
{
    const CMatrix matrix = GetBarrelWorldMatrix();
    return CVector(matrix.m41, matrix.m42, matrix.m43);
}

void Gun::DrawFireDirection() const
{
    const CVector barrel = GetBarrelPosition();
    AddDebugLine(barrel, barrel + GetFireDirection().Normalized() * kFireDirectionLength, kFireDirectionColour);
}

// The push runs against the axis of the current barrel's turn, with a lift.
void Gun::ApplyRecoil()
{
    PhysicObj* owner = GetOwner();
    if (!(m_recoilForce > 0.0f) || !owner)
        return;
    Quaternion rotation;
    rotation.FromMatrix(GetFireMatrix(m_currentBarrel));
    CVector axis;
    float angle;
    rotation.ToAxisAngle(axis, angle);
    const CVector force = axis * -m_recoilForce - kUp * (kRecoilLift * m_recoilForce);
    owner->AddForceAtRelPos(force, GetRelativePosition());
}

}  // namespace ai
