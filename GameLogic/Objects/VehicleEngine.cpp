// Vehicle: the drive train. The wheels' spin gives the engine speed and the gear; throttle and
// brake become the real throttle; every driving wheel gets a motor target on its hinge joint so
// that wheels of any radius turn at one rim speed. Also the engine sounds' crossfade, the
// suspension animation and the body forces of the physics step (downforce and drift torque).
#include "Core/Assert.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SoundSourceParams.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleGearbox.h"
#include "GameLogic/Objects/VehicleMath.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "sound/ISoundManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {

constexpr int kTopGear = kGearCount - 1;
constexpr size_t kRpmWindow = 10;
// At unit ratios this gives 108 / (2 * pi), about 17.19 engine rpm for each rad/s of wheel spin;
// UpdateEngine divides by the same scale to turn a target rpm back into a motor speed.
constexpr float kEngineRpmScale = 108.0f;
constexpr float kMotorTorqueScale = 1.8f;
constexpr float kInverseTwoPi = 0.15915494f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kWheelSpinToRpm = 9.549296f;
constexpr float kSpeedCapMargin = 0.1f;
constexpr float kBrakingMargin = 0.0001f;
constexpr float kOpenThrottle = 0.001f;
constexpr float kReverseRpm = -4000.0f;
// Reversing faster than this in a single-player vehicle uses the reverse ratio.
constexpr float kReverseRatioRpm = -100.0f;
constexpr float kReverseRatio = 1.5f;
constexpr float kStillWheelRpm = 5.0f;
constexpr float kAgainstRolling = -0.1f;
constexpr float kStandingSpeed = 0.5f;
constexpr float kBrakeAsThrottle = 10.0f;
constexpr int32_t kBrakeLightOff = 2, kBrakeLightOn = 3, kBrakeLightStanding = 0;
constexpr float kStandingSpeedSq = 0.1f;
constexpr float kDownforceSpeed = 5.0f;
constexpr float kDownforceScale = 0.02f;
constexpr const char* kEngineGroup = "ENGINE";

// The ENGINE group's volume; -1 without a sound manager or without the group.
int EngineGroupVolume()
{
    tkx::ISoundManager* sound = tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
    const int group = sound ? sound->GetGroupIdByName(kEngineGroup) : -1;
    return group >= 0 ? int(sound->GetGroupVolume(group)) : -1;
}

void SetNodeInt(SgNode* node, int param, int32_t value)
{
    if (node)
        node->SetParam(param, &value);
}

void SetVolumeWithDescendants(SgNode* node, int32_t volume)
{
    if (!node)
        return;
    SetNodeInt(node, sound_source::kVolume, volume);
    ForEachNodeBelow(node, [volume](SgNode* below) { SetNodeInt(below, sound_source::kVolume, volume); });
}

// The cabin's handling factor of the drift torque: 1.5 at Control 0 down to 0.5 at 100.
float ControlFactor(const Cabin* cabin)
{
    // Without a cabin the factor is 1, the same as Control 50 gives.
    if (!cabin)
        return 1.0f;
    const float control = cabin->GetControl();
    if (control < 0.0f)
        return 1.5f;
    if (control > 100.0f)
        return 0.5f;
    return 1.5f - control * 0.01f;
}

}  // namespace

// Sets averageWheelSpin and engineRpm, which the rest of the drive train reads. With physics they
// come from the real wheels; without it the gearbox derives both from its own velocity.
void Vehicle::MeasureWheelSpin()
{
    VehicleDriving& driving = m_driving;
    if (!IsUpdatedByPhysics() && m_gearbox) {
        int gear = 0;
        m_gearbox->SelectGear(driving.averageWheelSpin, driving.engineRpm, gear);
        return;
    }
    const Quaternion toVehicle = GetRotation().GetInverse();
    float sum = 0.0f;
    int count = 0;
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel) {
            const CVector spin = toVehicle.Rotate(info.wheel->GetAngularVelocity());
            // A steered wheel's axle turns in the vehicle's x-z plane, so x alone would read too
            // little: a spin of 10 steered by 30 degrees shows about 8.7 on x and 5 on z, and the
            // root restores 10. The sign of x gives the sense of rotation.
            const float about = std::sqrt(spin.x * spin.x + spin.z * spin.z);
            sum += spin.x < 0.0f ? -about : about;
            ++count;
        }
    driving.averageWheelSpin = count > 0 ? sum / float(count) : 0.0f;
    driving.engineRpm = g_GlobalProperties.m_gearRatios[driving.currentGear] * driving.diffRatio * kEngineRpmScale *
                        driving.averageWheelSpin * kInverseTwoPi;
}

// Works in a fixed order: measure the spin, settle torque and turbo, feed the sounds, shift, then
// drive the wheels. A vehicle without a first wheel stops after the measurement, so its turbo time
// and sound timers stand still.
void Vehicle::UpdateEngine(float dt)
{
    MeasureWheelSpin();
    const Wheel* first = GetFirstWheel();
    if (!first)
        return;
    VehicleDriving& driving = m_driving;
    const float firstRadius = first->GetRadius();
    const float wheelSpeed = std::fabs(driving.averageWheelSpin) * firstRadius;
    // The size of the real throttle sets only the strength; the direction comes from the sign of
    // the target rpm below. With the throttle at 0 under braking the target is 0, so this torque
    // holds the wheels back.
    float torque = GetMaxTorque() * std::fabs(driving.realThrottle);

    if (driving.turboThrottleTime > 0.0f) {
        driving.turboThrottleTime -= dt;
        if (driving.turboThrottleTime < 0.0f && !driving.turboThrottlePostEffect.IsEmpty() && m_isPlayerVehicle &&
            tkx::APP0)
            tkx::APP0->KillPostEffect(driving.turboThrottlePostEffect);
    }
    const bool turbo = driving.turboThrottleTime > 0.0f;
    if (turbo)
        torque *= driving.turboThrottleValue;

    // The player and a vehicle with attack status 1 may reach their maximum speed, others keep to
    // the cruising speed. Turbo lifts cap and torque alike, or the extra torque would be cut at
    // the ordinary limit.
    float cap = m_isPlayerVehicle || m_combat.attackStatus == 1 ? GetMaxSpeed() : driving.cruisingSpeed;
    if (turbo)
        cap *= driving.turboThrottleValue;
    if (wheelSpeed - cap > kSpeedCapMargin && !IsBraking())
        torque = 0.0f;

    if (driving.rpmSamples.size() >= kRpmWindow)
        driving.rpmSamples.pop_front();
    driving.rpmSamples.push_back(driving.engineRpm);
    float rpmSum = 0.0f;
    for (const float sample : driving.rpmSamples)
        rpmSum += sample;
    driving.averageEngineRpm = driving.rpmSamples.size() == kRpmWindow ? 0.1f * rpmSum : 0.0f;

    UpdateEngineSounds(dt);

    const bool multiplayer = GetVehiclePrototype()->GetKeys().forMultiplayer;
    // A reversing vehicle's rpm is negative and does not exceed a positive shift limit, so it
    // climbs no gears; multiplayer vehicles shift by the size of the rpm alone and do so in
    // reverse too.
    const float rpm = multiplayer ? std::fabs(driving.engineRpm) : driving.engineRpm;
    if (rpm < driving.lowGearShiftLimit)
        --driving.currentGear;
    else if (rpm > driving.highGearShiftLimit)
        ++driving.currentGear;
    driving.currentGear = std::clamp(driving.currentGear, 0, kTopGear);
    float ratio = g_GlobalProperties.m_gearRatios[driving.currentGear];
    if (!multiplayer && driving.engineRpm < kReverseRatioRpm)
        ratio = kReverseRatio;

    float target = 0.0f;
    if (driving.throttle > vehicle_math::kSignDeadZone)
        target = driving.maxEngineRpm;
    else if (driving.throttle < -vehicle_math::kSignDeadZone)
        target = multiplayer ? -driving.maxEngineRpm : kReverseRpm;
    if (turbo)
        target *= driving.turboThrottleValue;

    // Torque is shared among the driving wheels of the last Build; without any none is given.
    if (driving.numDrivingWheels <= 0)
        return;
    for (const WheelInfo& info : m_wheels) {
        if (!info.present || !info.wheel || !info.wheel->IsDriving())
            continue;
        const float k = driving.diffRatio * info.wheel->GetRadius() * ratio;
        if (k == 0.0f || firstRadius == 0.0f)
            continue;
        // The target is divided by k and the torque multiplied by it, so rim speed and rim force
        // match across the driving wheels. If the first radius is 0.5, a wheel of radius 1 gets
        // half the angular speed and twice the torque.
        info.wheel->SetMotor(target * firstRadius * kTwoPi / (k * kEngineRpmScale),
                             k * torque * kMotorTorqueScale / (float(driving.numDrivingWheels) * firstRadius));
    }
}

void Vehicle::UpdateEngineSounds(float dt)
{
    VehicleDriving& driving = m_driving;
    // Braking stops the press timer and runs the release timer, so the sound fades to idle even
    // while the throttle is still open.
    if (IsBraking()) {
        driving.throttlePressTimer.Rate().Set(0.0f);
        driving.throttleReleaseTimer.Rate().Set(1.0f);
    }
    driving.throttlePressTimer.Advance(dt);
    driving.throttleReleaseTimer.Advance(dt);

    const int volume = EngineGroupVolume();
    if (volume < 0)
        return;
    const float pressed = driving.throttlePressTimer.GetValue() / driving.throttlePressTimer.GetMax();
    const float released = driving.throttleReleaseTimer.GetValue() / driving.throttleReleaseTimer.GetMax();
    if (std::fabs(driving.throttle) > kOpenThrottle && !IsBraking()) {
        if (!m_engineHighSound)
            CreateEngineHighSound();
        // The two shares add up to one: with a quarter of the press time gone and a group volume
        // of 80, idle gets 60 and the high sound 20.
        SetNodeInt(m_engineIdleSound, sound_source::kVolume, int32_t((1.0f - pressed) * float(volume)));
        SetVolumeWithDescendants(m_engineHighSound, int32_t(pressed * float(volume)));
        if (driving.throttlePressTimer.GetValue() >= driving.throttlePressTimer.GetMax())
            SetNodeInt(m_engineIdleSound, sound_source::kPlaying, 0);
        return;
    }
    SetNodeInt(m_engineIdleSound, sound_source::kPlaying, 1);
    SetNodeInt(m_engineIdleSound, sound_source::kVolume, int32_t(released * float(volume)));
    SetVolumeWithDescendants(m_engineHighSound, int32_t((1.0f - released) * float(volume)));
    if (driving.throttleReleaseTimer.GetValue() >= driving.throttleReleaseTimer.GetMax() && m_engineHighSound) {
        if (SceneGraph* graph = GetSceneGraph())
            graph->RemoveNode(&m_engineHighSound);
        m_engineHighSound = nullptr;
    }
}

void Vehicle::UpdateThrottleAndBrake(bool updateBrakeLights)
{
    VehicleDriving& driving = m_driving;
    const float wheelRpm = std::fabs(driving.averageWheelSpin) * kWheelSpinToRpm;
    const CVector velocity = GetLinearVelocity();
    // Speed is taken relative to the mean velocity of the contacts, so a vehicle at rest on
    // something moving counts as standing. The max keeps the divisor at 1 when there are no
    // contacts.
    const CVector relative =
        velocity - driving.contactVelocitySum * (1.0f / float(std::max(driving.contactCount, 1)));
    const float throttleSign = vehicle_math::SignOf(driving.throttle);
    if (driving.autoBrake) {
        const bool againstSpin = wheelRpm > kStillWheelRpm && throttleSign * vehicle_math::SignOf(driving.engineRpm) <= 0.0f;
        // With the wheels almost still the body's own motion decides: throttle 1 while sliding
        // back at 0.3 gives -0.3, which is below -0.1, and brakes.
        const bool againstRolling = wheelRpm <= kStillWheelRpm &&
                                    (throttleSign == 0.0f || GetDirection().Dot(relative) * throttleSign < kAgainstRolling);
        if (againstSpin || againstRolling) {
            driving.throttle = 0.0f;
            driving.brake = 1.0f;
        }
    }
    // Comes after the automatic brake because that may just have zeroed the throttle, and before
    // the hand brake is applied so that it can take hold in the same call.
    if (std::fabs(driving.throttle) <= vehicle_math::kSignDeadZone && relative.Length() < kStandingSpeed)
        EngageHandBrake();
    if (driving.handBrake) {
        driving.throttle = 0.0f;
        driving.brake = 1.0f;
    }
    // Braking is expressed as throttle against the engine's spin: throttle 0, brake 1 and a
    // forward engine give -10, which UpdateEngine turns into ten times the maximum torque. With an
    // rpm sign of 0 the brake adds nothing.
    driving.realThrottle = driving.throttle - vehicle_math::SignOf(driving.engineRpm) * driving.brake * kBrakeAsThrottle;
    if (!updateBrakeLights || !IsAlive())
        return;
    if (!IsBraking())
        SetBrakeLight(kBrakeLightOff);
    else
        SetBrakeLight(velocity.LengthSq() < kStandingSpeedSq ? kBrakeLightStanding : kBrakeLightOn);
}

void Vehicle::SetBrakeLight(int32_t state)
{
    if (m_lightStates[0] == state)
        return;
    m_lightStates[0] = state;
    HandLightStatesToParts();
}

void Vehicle::UpdateSuspensionAnimation()
{
    const float range = GetVehiclePrototype()->GetKeys().wheelSuspensionRange;
    if (range <= 0.0f)
        return;
    const CVector position = GetPosition();
    const Quaternion toVehicle = GetRotation().GetInverse();
    for (const WheelInfo& info : m_wheels) {
        if (!info.present || !info.wheel)
            continue;
        auto* node = dynamic_cast<SgAnimatedModelNode*>(info.wheel->GetSuspensionNode());
        tkx::AnimatedModelInstance* instance = node ? node->GetInstance() : nullptr;
        if (!instance)
            continue;
        const CVector local = toVehicle.Rotate(info.wheel->GetPosition() - position);
        const float deflection = std::clamp(local.y - info.position.y, -range, range);
        // Maps -range..range onto 0..1 with the rest position at 0.5: with a range of 0.2, a wheel
        // 0.1 above rest gives 0.3 / 0.4 = 0.75.
        instance->SetAnimationPosition((deflection + range) / (2.0f * range));
    }
}

void Vehicle::ApplyBodyForces()
{
    tkx::Assert(IsAlive(), "IsAlive()");
    if (m_driving.contactCount <= 0)
        return;
    const CVector velocity = GetLinearVelocity();
    const float mass = GetMass();
    const float horizontal = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Gravity brings its own sign, so with a positive pressingForce the force points the way
    // weight does. It grows with horizontal speed: at 50 the factor is 50 * 0.02 = 1, which makes
    // it the full weight times pressingForce.
    if (horizontal > kDownforceSpeed)
        AddForce(CVector(0.0f, mass * GetVehiclePrototype()->GetKeys().pressingForce * g_GlobalProperties.m_gravity *
                                   horizontal * kDownforceScale,
                         0.0f));
    const Wheel* first = GetFirstWheel();
    if (!first)
        return;
    // Reversing turns the torque round for the same wheel angle, and speed as a factor makes it
    // vanish at rest. A released throttle still leaves half of it; a throttle of 0.6 gives 0.8.
    const float side = GetDirection().Dot(velocity) < 0.0f ? -1.0f : 1.0f;
    const float throttleShare = std::fabs(m_driving.throttle) * 0.5f + 0.5f;
    AddRelTorque(CVector(0.0f,
                         -first->GetCurAngle() * mass * velocity.Length() * m_driftCoeff * ControlFactor(GetCabin()) *
                             side * throttleShare,
                         0.0f));
}

// Covers two separate cases: for other vehicles it sets wheelPenetrationChance, for the player's
// it runs a timed slowdown through the states 1 (slowing), 2 (held slow), 3 (recovering) and 0
// (none).
void Vehicle::UpdateWheelPenetration(float dt)
{
    VehicleDamage& damage = m_damage;
    if (!m_isPlayerVehicle) {
        const VehicleKeys& keys = GetVehiclePrototype()->GetKeys();
        // Being out of attack status 1 rearms the delay and returns to the minimum chance; the
        // maximum needs the delay to run out and the player to be beyond the given distance.
        if (m_combat.attackStatus != 1) {
            damage.wheelPenetrationChanceTimer = keys.wheelPenetrationTime;
            damage.wheelPenetrationChance = float(keys.wheelPenetrationMinProb);
        } else if (damage.wheelPenetrationChanceTimer > 0.0f) {
            damage.wheelPenetrationChanceTimer -= dt;
        } else if (const PhysicObj* player = FindPlayerVehicle();
                   player && (player->GetPosition() - GetPosition()).Length() > keys.wheelPenetrationDist) {
            damage.wheelPenetrationChance = float(keys.wheelPenetrationMaxProb);
        }
        return;
    }
    const float cabinSpeed = GetCabinMaxSpeed();
    const float slowest = g_GlobalProperties.m_wheelPenetrationSpeedCoeff * cabinSpeed;
    switch (damage.wheelPenetrationState) {
    case 1:
        if (damage.wheelPenetrationTime > 0.0f) {
            const float share = damage.wheelPenetrationTime / g_GlobalProperties.m_wheelPenetrationTimeDecrease;
            // The share falls from 1 to 0 as the time runs out: with a cabin speed of 100 and a
            // slowest speed of 40, half the time left limits the speed to 70.
            LimitMaxSpeed(share * (cabinSpeed - slowest) + slowest);
            damage.wheelPenetrationTime -= dt;
        } else {
            damage.wheelPenetrationState = 2;
            LimitMaxSpeed(slowest);
            // One timer serves all three states, so a change of state must load the time of the
            // next one.
            damage.wheelPenetrationTime = g_GlobalProperties.m_wheelPenetrationTimeMinimum;
        }
        break;
    case 2:
        if (damage.wheelPenetrationTime > 0.0f) {
            damage.wheelPenetrationTime -= dt;
        } else {
            damage.wheelPenetrationState = 3;
            damage.wheelPenetrationTime = g_GlobalProperties.m_wheelPenetrationTimeRestore;
        }
        break;
    case 3:
        if (damage.wheelPenetrationTime > 0.0f) {
            const float share = damage.wheelPenetrationTime / g_GlobalProperties.m_wheelPenetrationTimeRestore;
            LimitMaxSpeed(cabinSpeed - share * (cabinSpeed - slowest));
            damage.wheelPenetrationTime -= dt;
        } else {
            damage.wheelPenetrationState = 0;
            UnlimitMaxSpeed();
        }
        break;
    default:
        break;
    }
    if (damage.wheelPenetrationImmunity > 0.0f)
        damage.wheelPenetrationImmunity -= dt;
}

int Vehicle::GetWheelPenetrationChance() const
{
    return int(m_damage.wheelPenetrationChance * g_GlobalProperties.m_wheelPenetrationProbabilityCoeff);
}

// The name is kept in any case because UpdateEngine kills the effect by it when the turbo runs
// out. The effect starts only while turbo is running, so value and time must be set before this
// call.
void Vehicle::SetTurboThrottlePostEffect(const CStr& name)
{
    m_driving.turboThrottlePostEffect = name;
    if (m_driving.turboThrottleValue > 0.0f && m_driving.turboThrottleTime > 0.0f && m_isPlayerVehicle &&
        !name.IsEmpty() && tkx::APP0)
        tkx::APP0->StartPostEffect(name, m_driving.turboThrottleValue);
}

}  // namespace ai
