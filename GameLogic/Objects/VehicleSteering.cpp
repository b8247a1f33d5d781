// Vehicle: the steering. Steer is the wanted angle; each frame every steerable wheel's current
// angle moves towards its share of it, fastest near the centre and slowing towards full lock
// (pi/4), and every wheel body is aligned with the chassis kinematically: axle level, on its
// suspension line within the range, turned to its current angle. The joints carry only the spin
// and the suspension.
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleMath.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {

constexpr float kFullLock = std::numbers::pi_v<float> / 4.0f;
constexpr float kSlowestRate = 0.01f;

Quaternion RotationAbout(const CVector& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

// The axle's heading in the vehicle's frame, 0 for the axle along -x.
float AxleHeading(const Quaternion& toVehicle, const Wheel& wheel)
{
    const CVector axle = toVehicle.Rotate(wheel.GetDirection());
    return std::atan2(-axle.z, -axle.x);
}

}  // namespace

float Vehicle::SteeringRate(float steeringN, float steeringTime, float currentAngle)
{
    // A target beyond full lock can take a wheel past it: the base is kept at 0 there.
    const float base = std::max(0.0f, kFullLock - std::fabs(currentAngle));
    return steeringN * std::pow(kFullLock, 1.0f / steeringN) * std::pow(base, (steeringN - 1.0f) / steeringN) /
           steeringTime;
}

void Vehicle::UpdateSteering(float dt)
{
    const VehicleKeys& keys = GetVehiclePrototype()->GetKeys();
    for (WheelInfo& info : m_wheels) {
        Wheel* wheel = info.wheel;
        if (!wheel)
            continue;
        AlignWheel(info);
        const float current = wheel->GetCurAngle();
        const float target = float(wheel->GetSteering()) * m_driving.steer;
        const float diff = target - current;
        float rate = SteeringRate(keys.steeringN, keys.steeringTime, current);
        if (diff * current < -vehicle_math::kSignDeadZone)
            rate *= 1.0f + std::fabs(current) * g_GlobalProperties.m_steeringBackCoeff;
        rate = std::max(rate, kSlowestRate);
        float next = current + (diff < 0.0f ? -rate : rate) * dt;
        if (vehicle_math::SignOf(next - target) * vehicle_math::SignOf(current - target) <= 0.0f)
            next = target;
        RotateWheelAboutUp(wheel, next - current);
        wheel->SetCurAngle(next);
    }
}

void Vehicle::AlignWheel(WheelInfo& info)
{
    Wheel* wheel = info.wheel;
    const CVector position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Quaternion toVehicle = rotation.GetInverse();

    const CVector axle = toVehicle.Rotate(wheel->GetDirection());
    const float pitch = std::atan2(axle.y, std::sqrt(axle.x * axle.x + axle.z * axle.z));
    const CVector level(axle.z, 0.0f, -axle.x);
    if (pitch != 0.0f && level.LengthSq() > 0.0f)
        wheel->SetRotation(rotation * RotationAbout(level.Normalized(), pitch) * (toVehicle * wheel->GetRotation()));

    const float range = GetVehiclePrototype()->GetKeys().wheelSuspensionRange;
    const CVector load = info.position;
    const CVector local = toVehicle.Rotate(wheel->GetPosition() - position);
    const float height = load.y + std::clamp(local.y - load.y, -range, range);
    wheel->SetPosition(position + rotation.Rotate(CVector(load.x, height, load.z)));

    const float heading = AxleHeading(toVehicle, *wheel);
    if (heading != wheel->GetCurAngle())
        RotateWheelAboutUp(wheel, wheel->GetCurAngle() - heading);
}

void Vehicle::RotateWheelAboutUp(Wheel* wheel, float angle)
{
    const Quaternion rotation = GetRotation();
    wheel->SetRotation(rotation * RotationAbout(vehicle_math::WorldUp(), -angle) * rotation.GetInverse() * wheel->GetRotation());
}

float Vehicle::GetAngleToPoint(const CVector& point) const
{
    const CVector toPoint = point - GetPosition();
    if (toPoint.Length() < vehicle_math::kNearPoint)
        return 0.0f;
    const CVector local = GetRotation().GetInverse().Rotate(toPoint);
    const float length = std::sqrt(local.LengthSq() + vehicle_math::kRootGuard);
    const float angle = std::acos(std::clamp(local.z / length, -vehicle_math::kMostCosine, vehicle_math::kMostCosine));
    return local.x < 0.0f ? -angle : angle;
}

void Vehicle::SteerTrailer()
{
    Obj* object = m_trailerId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_trailerId) : nullptr;
    if (object && object->IsKindOf(StaticClass())) {
        auto* trailer = static_cast<Vehicle*>(object);
        trailer->SetSteer(-trailer->GetAngleToPoint(GetPosition()));
    }
}

}  // namespace ai
