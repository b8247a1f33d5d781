// Vehicle: the control inputs of the player's keys, the AI motion, scripts and other subsystems:
// throttle, brake and hand brake, the key flags, the speed limits, the torque override, the
// turn-over push and the steering target.
#include "Core/Log.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// A larger throttle in either direction is refused with a log line rather than cut down to this
// limit.
constexpr float kMostThrottle = 1.1f;
// Throttles closer than this are the same for the sound timers.
constexpr float kThrottleChange = 0.001f;
// The turn-over push: the share of the weight lifting, and the torque's lever.
constexpr float kTurnOverLift = 0.8333333f;
constexpr float kTurnOverLever = 4.0f;

}  // namespace

// The setters below return at once when this is false, so a bad input leaves the stored value as
// it was.
bool Vehicle::IsFiniteInput(float value, const char* operation) const
{
    if (std::isfinite(value))
        return true;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Vehicle::") + operation + " -- not a finite value for " + Describe());
    return false;
}

void Vehicle::SetThrottle(float throttle, bool autoBrake)
{
    // This has to come before the range check: a NaN compares false with everything and would pass
    // it.
    if (!IsFiniteInput(throttle, "SetThrottle"))
        return;
    if (std::fabs(throttle) > kMostThrottle) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: throttle too large for ") + Describe());
        return;
    }
    VehicleDriving& driving = m_driving;
    // The timers restart only when the throttle really changes, so a key held steady lets its
    // timer run on. Going from 0 to 0.5 puts both timers at their minimum and lets only the press
    // timer advance; going back to 0 swaps the rates.
    if (std::fabs(driving.throttle - throttle) > kThrottleChange) {
        const bool pressed = std::fabs(throttle) > kThrottleChange;
        driving.throttlePressTimer.Rate().Set(pressed ? 1.0f : 0.0f);
        driving.throttleReleaseTimer.Rate().Set(pressed ? 0.0f : 1.0f);
        driving.throttlePressTimer.ResetToMin();
        driving.throttleReleaseTimer.ResetToMin();
    }
    driving.throttle = throttle;
    // Setting a throttle also clears the brake, so a caller that wants both must set the brake
    // afterwards.
    driving.brake = 0.0f;
    driving.autoBrake = autoBrake;
    // A real throttle releases the hand brake, a zero one keeps it, and the control flag is then
    // matched to the result.
    if (std::fabs(throttle) > kThrottleChange)
        driving.handBrake = false;
    SetControlFlag(VCF_HAND_BRAKE, driving.handBrake);
}

void Vehicle::ReleaseThrottle()
{
    // SetThrottle zeroes the brake, so the self-braking value can only be written after it.
    SetThrottle(0.0f, false);
    m_driving.brake = GetSelfBrakingCoeff();
}

float Vehicle::GetSelfBrakingCoeff() const
{
    const VehiclePrototypeInfo* prototype = GetVehiclePrototype();
    return prototype ? prototype->GetKeys().selfBrakingCoeff : 0.0f;
}

void Vehicle::EngageHandBrake()
{
    m_driving.handBrake = true;
    SetControlFlag(VCF_HAND_BRAKE, true);
}

void Vehicle::SetControlFlags(int flags)
{
    // Replaces the whole set and keeps the low eight bits: 0x1ff is stored as 0xff.
    m_driving.controlFlags = uint32_t(flags) & 0xffu;
}

// The bit is a mask, not a bit index.
void Vehicle::SetControlFlag(int bit, bool on)
{
    if (on)
        m_driving.controlFlags |= uint32_t(bit);
    else
        m_driving.controlFlags &= ~uint32_t(bit);
}

void Vehicle::SetMaxSpeed(float speed)
{
    if (!IsFiniteInput(speed, "SetMaxSpeed"))
        return;
    if (Cabin* cabin = GetCabin())
        cabin->SetMaxSpeed(speed);
}

void Vehicle::LimitMaxSpeed(float limit)
{
    if (!IsFiniteInput(limit, "LimitMaxSpeed"))
        return;
    // The limit is kept beside the cabin's own maximum, which stays unchanged.
    m_driving.maxSpeedLimit = limit;
    m_driving.maxSpeedLimited = true;
}

void Vehicle::SetCruisingSpeed(float speed)
{
    if (!IsFiniteInput(speed, "SetCruisingSpeed"))
        return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
    // maximum speed of 20, 25 becomes 20 and -3 becomes 0.
    m_driving.cruisingSpeed = std::clamp(speed, 0.0f, std::max(0.0f, GetMaxSpeed()));
}

void Vehicle::SetMaxTorque(float torque)
{
    if (!IsFiniteInput(torque, "SetMaxTorque"))
        return;
    if (Cabin* cabin = GetCabin())
        cabin->SetMaxTorque(torque);
}

// Unlike SetMaxTorque this leaves the cabin alone, and so works without one.
void Vehicle::SetForcedMaxTorque(float torque)
{
    if (!IsFiniteInput(torque, "SetForcedMaxTorque"))
        return;
    m_driving.forcedMaxTorque = torque;
    m_driving.forcedMaxTorqueEnabled = true;
}

void Vehicle::TurnToWheels(const CVector&, const CVector& force, const CVector& torque)
{
    // Scaling by weight makes the push act alike on light and heavy vehicles. With a mass of 1000
    // and a gravity of -10 the weight is 10000, so a unit force becomes about 8333 and a unit
    // torque 40000.
    const float weight = GetMass() * -g_GlobalProperties.m_gravity;
    AddForce(force * (weight * kTurnOverLift));
    AddRelTorque(torque * (weight * kTurnOverLever));
}

void Vehicle::SetSteer(float steer)
{
    if (IsFiniteInput(steer, "SetSteer"))
        m_driving.steer = steer;
}

}  // namespace ai
