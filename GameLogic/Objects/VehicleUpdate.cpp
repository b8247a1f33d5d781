// Vehicle: the frame. The physics switch, regeneration, the script's gun aiming, the player's
// upkeep, the control source of the frame (the trailer's idle; the role; the surroundings timer;
// the player's keys with the player's duties, or the AI motion), then the drowning, the drive train,
// the steering and the suspension animation, the horn's end, the headlights, stoppage and timers.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

#include <numbers>

namespace ai {

namespace {

// Carries one vehicle through a frame as a chain of steps guarded by early exits, so a stored,
// inactive, half-built or dead vehicle gets no control input. The steps talk to one another
// through the shared m_driving, m_motion, m_combat and m_damage state rather than through return
// values. The control source comes before the throttle, engine and steering steps, which therefore
// run after this frame's throttle and steer have been set. Timers run late, so a multiplier that
// expires in a frame was still in force for that frame's driving.
constexpr float kLeastFrame = 0.0001f;
constexpr float kKeySteer = std::numbers::pi_v<float> / 4.0f;
constexpr int kNight = 3;
constexpr int VCF_FORWARD = 1, VCF_BACKWARD = 2, VCF_STEER_PLUS = 8, VCF_STEER_MINUS = 16;

tkx::ProfilerSection* VehiclesSection()
{
    return g_GameLogic ? g_GameLogic->GetProfilerSection(GameLogic::kVehiclesSection) : nullptr;
}

}  // namespace

void Vehicle::Update(float dt, int updateKind)
{
    if (GetParentRepository() || !(GetFlags() & OF_ACTIVE))
        return;
    const tkx::ProfilerScope profile(VehiclesSection());
    ComplexPhysicObj::Update(dt, updateKind);
    UpdateContactState();
    if (IsPostBuildPending())
        return;
    // Cleared before the short-frame exit, so even a skipped frame leaves no steering vector
    // marked valid from the frame before.
    m_motion.steeringVectorValid = false;
    if (dt < kLeastFrame)
        return;
    if (IsDead()) {
        UpdateDead(dt);
        return;
    }
    CheckHealthLeft();
    // Asked a second time because the health check just above can change the answer within this
    // frame.
    if (IsDead() || (GetFlags() & OF_REMOVED))
        return;
    UpdatePhysicsActivation();
    RegenerateParts(dt);
    if (m_driving.customControlEnabled && m_combat.customControlWeapons != 0) {
        AimAt(GetCustomTarget(), dt);
        UpdateCustomGunPointing();
    }
    if (m_isPlayerVehicle)
        UpdatePlayerUpkeep(dt);
    UpdateControlSource(dt);

    CheckDrowning(dt);
    UpdateThrottleAndBrake(true);
    UpdateEngine(dt);
    UpdateSteering(dt);
    UpdateSuspensionAnimation();
    StopHornWhenDone();
    SteerTrailer();

    UpdateHeadlights();
    // Zeroed after the drive train and steering, so a stopped vehicle ends the frame without the
    // speed those steps may have given it.
    if (m_combat.stoppageMode > 0) {
        SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
        SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
    }
    UpdateRecollection();
    UpdateTimers(dt);
    UpdateWheelPenetration(dt);
}

void Vehicle::RegenerateParts(float dt)
{
    // The two keys only switch regeneration on; the step passes nothing but dt. Health is advanced
    // on the chassis alone, durability on each part.
    const VehicleKeys& keys = GetVehiclePrototype()->GetKeys();
    if (keys.healthRegeneration != 0.0f)
        if (Chassis* chassis = GetChassis())
            chassis->GetHealth().Advance(dt);
    if (keys.durabilityRegeneration != 0.0f)
        for (const auto& [slot, part] : GetParts())
            part->GetDurability().Advance(dt);
}

void Vehicle::UpdateControlSource(float dt)
{
    if (m_isTrailer) {
        SetThrottle(0.0f, false);
        return;
    }
    UpdateRole(dt);
    AdvanceSurroundingsTimer(dt);
    // A script in control keeps its own throttle and steer: neither the keys nor the AI reset
    // below may touch them. The role and the surroundings timer have still run.
    if (m_driving.customControlEnabled)
        return;
    // A player's vehicle on an external path skips the keys and is driven by the AI branch below.
    if (m_isPlayerVehicle && !m_motion.movingAlongExternalPath) {
        ApplyPlayerKeys();
        UpdatePlayerAim(dt);
        NoticeEnemies();
        UpdateTargetLock(dt);
        return;
    }
    // Throttle and steer start from zero, so last frame's input does not linger if the AI motion
    // sets none.
    SetThrottle(0.0f, true);
    m_driving.steer = 0.0f;
    UpdateAIMotion(dt);
}

void Vehicle::UpdateRole(float dt)
{
    if (m_motion.movingAlongExternalPath && !m_motion.canBeDistractedFromMoving)
        return;
    if (IVehicleRole* role = AsVehicleRole(GetRole()))
        role->Update(dt);
}

void Vehicle::ApplyPlayerKeys()
{
    // With both steering keys held plus wins, and below forward wins over backward. The steer is
    // pi / 4, about 0.785, to either side.
    if (TestControlFlag(VCF_STEER_PLUS))
        m_driving.steer = kKeySteer;
    else if (TestControlFlag(VCF_STEER_MINUS))
        m_driving.steer = -kKeySteer;
    else
        m_driving.steer = 0.0f;
    if (TestControlFlag(VCF_FORWARD))
        SetThrottle(1.0f, true);
    else if (TestControlFlag(VCF_BACKWARD))
        SetThrottle(-1.0f, true);
    else
        ReleaseThrottle();
}

void Vehicle::UpdateHeadlights()
{
    if (m_isPlayerVehicle)
        return;
    const World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr;
    SetHeadlights((world && world->GetTimeOfDay() == kNight) || IsFlashingHeadlights() ||
                  CVAR(ai_activate_headlights).GetB());
}

void Vehicle::UpdateTimers(float dt)
{
    // With 0.05 s left and a dt of 0.1 the timer drops to -0.05 and the coefficient returns to 1
    // in the same frame. After that the outer test fails, so a coefficient set without a positive
    // time is not reset here.
    if (m_damage.quodDamageTimeLeft > 0.0f) {
        m_damage.quodDamageTimeLeft -= dt;
        if (m_damage.quodDamageTimeLeft <= 0.0f)
            m_damage.quodDamageCoeff = 1.0f;
    }
    if (m_driving.speedMultiplierTimeLeft > 0.0f) {
        m_driving.speedMultiplierTimeLeft -= dt;
        if (m_driving.speedMultiplierTimeLeft <= 0.0f)
            m_driving.speedMultiplier = 1.0f;
    }
}

}  // namespace ai
