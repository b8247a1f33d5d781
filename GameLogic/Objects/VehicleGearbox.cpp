/*
 * Moves a vehicle along the ground by its own simple dynamics: forces are worked out from
 * throttle, brake, slope and soil and integrated into a velocity kept here. Update runs Move,
 * which takes an acceleration from GetAcceleration and ComputeForces, places the vehicle and
 * corrects m_velocity; Turn then rotates the body using that new velocity. Turn leaves the
 * velocity's direction alone, so it is the sideways friction of later steps that bends the path to
 * the new heading. SelectGear also supplies wheel spin and engine rpm to Vehicle when physics does
 * not update it.
 */
#include "GameLogic/Objects/VehicleGearbox.h"

#include "Core/math/MathUtil.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Placement.h"
#include "GameLogic/SoilProps.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kRadiansToRpm = 9.549296f;
// Times kRadiansToRpm this is about 17.19, the same as 108 / (2 * pi) in the vehicle's own rpm
// formula, so both give one rpm for the same spin and gear.
constexpr float kEngineScale = 1.8f;
constexpr float kSideFrictionScale = 1.5f;
constexpr float kLeastReverseRpm = -4000.0f;
// The brake at which the steered wheels no longer turn the vehicle.
constexpr float kNoTurnBrake = 0.5f;

const SoilProps& SoilUnder(const CVector& point)
{
    static const SoilProps kNoSoil;
    const DynamicScene* scene = gDynamicScene;
    if (!scene)
        return kNoSoil;
    const CollisionCells* cells = GetCollisionCells();
    if (!cells || cells->GetSize() <= 0)
        return scene->GetSoilProps(-1, -1);
    const float cell = CollisionCells::kCellSize;
    return scene->GetSoilProps(tkx::TruncateToInt(point.x / cell + 0.5f), tkx::TruncateToInt(point.z / cell + 0.5f));
}

float LevelSize()
{
    const CollisionCells* cells = GetCollisionCells();
    return cells ? float(cells->GetSize()) * CollisionCells::kCellSize : 0.0f;
}

}  // namespace

VehicleGearbox::VehicleGearbox(Vehicle* vehicle) : m_vehicle(vehicle)
{
    if (const Wheel* wheel = vehicle->GetFirstWheel())
        m_wheelRadius = wheel->GetRadius();
}

float VehicleGearbox::GetRpm(int gear, float omega) const
{
    return g_GlobalProperties.m_gearRatios[gear] * m_vehicle->GetDriving().diffRatio * kEngineScale * omega *
           kRadiansToRpm;
}

float VehicleGearbox::GetWheelAngularSpeed() const
{
    const Wheel* wheel = m_vehicle->GetFirstWheel();
    if (m_vehicle->GetWheels().empty() || !wheel || wheel->GetRadius() <= 0.0f)
        return 0.0f;
    const CVector direction = m_vehicle->GetDirection();
    const float along = m_velocity.Dot(direction);
    // Only motion along the heading counts; sideways sliding turns no wheel. A speed of 10
    // backwards on a radius of 0.5 gives -20.
    const float speed = (direction * along).Length() / wheel->GetRadius();
    return along < 0.0f ? -speed : speed;
}

void VehicleGearbox::SelectGear(float& omega, float& rpm, int& gear) const
{
    omega = GetWheelAngularSpeed();
    // Searches up from the lowest gear on each call, with no memory of the last one. The top gear
    // is taken whatever its rpm, which keeps the index within the ratio table.
    for (gear = 0; gear < kGearCount; ++gear) {
        rpm = GetRpm(gear, omega);
        if (rpm < m_vehicle->GetDriving().highGearShiftLimit || gear == kGearCount - 1)
            return;
    }
}

CVector VehicleGearbox::ComputeForces(const CVector& up, const CVector& tangential, float normal, float friction,
                                      float resistance) const
{
    CVector engine(0.0f, 0.0f, 0.0f);
    CVector contact(0.0f, 0.0f, 0.0f);
    if (m_vehicle->IsBraking()) {
        if (m_velocity.LengthSq() > 0.001f) {
            contact = m_velocity * (-normal * friction / m_velocity.Length());
        } else if (tangential.LengthSq() > 0.0f) {
            contact = tangential * (-normal * friction / tangential.Length());
            // At rest the brake only has to cancel the pull of the slope: a possible 500 against a
            // pull of 300 is cut to 300, or the brake would push the vehicle uphill.
            if (tangential.LengthSq() < contact.LengthSq())
                contact = -tangential;
        }
    } else {
        float omega = 0.0f;
        float rpm = 0.0f;
        int gear = 0;
        SelectGear(omega, rpm, gear);
        float torque = m_vehicle->GetMaxTorque() * m_vehicle->GetRealThrottle();
        const float limit = m_vehicle->GetAttackStatus() == 1 ? m_vehicle->GetMaxSpeed() : m_vehicle->GetCruisingSpeed();
        if (std::fabs(omega) * m_wheelRadius - limit > 0.1f || rpm > m_vehicle->GetDriving().maxEngineRpm ||
            rpm < kLeastReverseRpm)
            torque = 0.0f;
        const CVector direction = m_vehicle->GetDirection();
        engine = direction * (g_GlobalProperties.m_gearRatios[gear] * m_vehicle->GetDriving().diffRatio * kEngineScale *
                              torque / m_wheelRadius);
        const float traction = normal * friction;
        // The drive can pass on no more than the ground's friction, however large the torque.
        if (engine.Length() > traction)
            engine = CVector::SetLength(engine, traction);
        const CVector side = up.Cross(direction);
        const CVector sliding = side * m_velocity.Dot(side);
        // Compares a squared speed, so sideways motion below about 0.32 meets no friction; this
        // also keeps the division clear of 0.
        if (sliding.LengthSq() > 0.1f)
            contact = sliding * (-normal * friction * kSideFrictionScale / sliding.Length());
    }
    CVector rolling(0.0f, 0.0f, 0.0f);
    if (const Wheel* wheel = m_vehicle->GetFirstWheel(); wheel && wheel->GetRadius() > 0.0f)
        rolling = m_velocity * (-resistance * float(m_vehicle->GetWheels().size()) * wheel->GetMass() / wheel->GetRadius());
    return engine + contact + rolling;
}

CVector VehicleGearbox::GetAcceleration(const CVector& up, float friction, float resistance) const
{
    const float mass = m_vehicle->GetMass();
    if (mass <= 0.0f)
        return CVector(0.0f, 0.0f, 0.0f);
    const CVector weight(0.0f, g_GlobalProperties.m_gravity * mass, 0.0f);
    // The part of the weight along the slope drives the vehicle downhill and is what a standing
    // brake must match; the rest presses on the ground and scales friction. At 30 degrees the
    // parts are 0.5 and 0.87 of the weight.
    const CVector tangential = RemoveNormalComponent(up, weight);
    const float normal = (weight - tangential).Length();
    return (ComputeForces(up, tangential, normal, friction, resistance) + tangential) * (1.0f / mass);
}

CVector VehicleGearbox::Move(float dt)
{
    const CVector position = m_vehicle->GetPosition();
    if (dt <= 0.0f)
        return position;
    const CVector ground = GetGroundPosition(position, false, 0, false);
    const SoilProps& soil = SoilUnder(ground);
    const CVector up = m_vehicle->GetRotation().Rotate(CVector(0.0f, 1.0f, 0.0f));
    const CVector acceleration = GetAcceleration(up, soil.m_friction, soil.m_resistance);

    CVector target = ground + m_velocity * dt + acceleration * (dt * dt * 0.5f);
    const float levelSize = LevelSize();
    target.x = std::clamp(target.x, 0.0f, levelSize);
    target.z = std::clamp(target.z, 0.0f, levelSize);
    const CVector step = GetGroundPosition(target, false, 0, false) - ground;
    const float stepLength = step.Length();
    // Keeps the planned distance but lays it along the ground, so a slope costs horizontal
    // progress. Tiny or almost vertical steps keep the plain target.
    if (stepLength > 0.1f && std::fabs(step.y / stepLength) < 0.99f)
        target = ground + step * ((target - ground).Length() / stepLength);
    if (IPassingVehicle* placed = AsPassingVehicle(m_vehicle))
        placed->SetGamePositionOnGround(target);
    m_velocity = m_velocity + acceleration * dt;
    const CVector made = (GetGroundPosition(target, true, 0, false) - ground) * (1.0f / dt);
    // Speed is cut to the distance really covered, so a vehicle held at the level's edge does not
    // store up speed.
    if (m_velocity.Length() > made.Length())
        m_velocity = CVector::SetLength(m_velocity, made.Length());
    return target;
}

void VehicleGearbox::Update(float dt)
{
    Move(dt);
    Turn(dt);
}

void VehicleGearbox::Turn(float dt)
{
    const float steer = m_vehicle->GetSteeringAngle();
    const Vehicle::Wheels& wheels = m_vehicle->GetWheels();
    if (wheels.empty() || std::fabs(steer) <= 0.01f || m_vehicle->GetBrake() >= kNoTurnBrake)
        return;
    const float wheelbase = wheels.front().position.z - wheels.back().position.z;
    if (wheelbase == 0.0f)
        return;
    const float along = m_velocity.Normalized().Dot(m_vehicle->GetDirection());
    const float sign = steer < 0.0f ? 1.0f : -1.0f;
    // 1 / sqrt(k) is the sine of half the steering angle, so the size of the yaw is distance *
    // sin(steer / 2) / wheelbase: steering 0.5, distance 1 and wheelbase 3 give about 0.08
    // radians. The least angle of 0.01 required above keeps 1 - cos from being 0.
    const float k = 2.0f / (1.0f - std::cos(steer));
    const float yaw = dt * along * m_velocity.Length() / (wheelbase * std::sqrt(k) * sign);
    const CVector axis = m_vehicle->GetRotation().Rotate(CVector(0.0f, 1.0f, 0.0f)).Normalized();
    const float half = yaw * 0.5f;
    const Quaternion turn(axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half), std::cos(half));
    Quaternion rotation = turn * m_vehicle->GetRotation();
    const float length = std::sqrt(Quaternion::Dot(rotation, rotation));
    rotation = length > 0.0f ? rotation * (1.0f / length) : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    m_vehicle->SetRotation(rotation);
}

}  // namespace ai
