// The state groups of a vehicle (Vehicle.h) with their defaults: driving and control inputs, AI
// motion, the player's vehicle duties, damage and death, combat, and the taking reach. The
// vehicle holds one of each; the operations that use them live with the vehicle.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ObjId.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/components/RatedValue.h"

#include <deque>

namespace ai {

class VehiclePart;

// Control flag bits.
constexpr uint32_t VCF_HAND_BRAKE = 4;

struct VehicleDriving {
    float turboThrottleTime = 0.0f;
    float turboThrottleValue = 1.0f;
    CStr turboThrottlePostEffect;
    RatedValue throttlePressTimer{0.0f, 0.0f, 0.5f, 0.0f};
    RatedValue throttleReleaseTimer{0.5f, 0.0f, 0.5f, 1.0f};
    // Copies of the prototype's.
    float diffRatio = 1.0f;
    float maxEngineRpm = 1.0f;
    float lowGearShiftLimit = 1.0f;
    float highGearShiftLimit = 1.0f;
    float cruisingSpeed = 0.0f;
    bool maxSpeedLimited = false;
    float maxSpeedLimit = 0.0f;
    bool forcedMaxTorqueEnabled = false;
    float forcedMaxTorque = 0.0f;
    int32_t currentGear = 0;
    float throttle = 0.0f;
    float brake = 0.0f;
    float realThrottle = 0.0f;
    float engineRpm = 0.0f;
    float averageEngineRpm = 0.0f;
    float averageWheelSpin = 0.0f;
    std::deque<float, tkx::KernelAllocator<float>> rpmSamples;
    bool autoBrake = true;
    bool handBrake = false;
    float steer = 0.0f;
    bool customControlEnabled = false;
    uint32_t controlFlags = 0;
    float throwForce = 0.0f;
    float speedMultiplier = 1.0f;
    float speedMultiplierTimeLeft = -1.0f;
    // The wheels with the drive flag, counted by the last Build.
    int32_t numDrivingWheels = 0;
    // The accumulators of the body's pre-step.
    int32_t contactCount = 0;
    CVector contactVelocitySum{0.0f, 0.0f, 0.0f};
    bool contactSumsStarted = false;
    int32_t wheelContactCount = 0;
};

struct VehicleMotion {
    CVector destination{0.0f, 0.0f, 0.0f};
    CVector currentDestination{0.0f, 0.0f, 0.0f};
    int32_t pathNum = -1;
    int32_t pathIndex = 0;
    bool movingAlongExternalPath = false;
    bool canBeDistractedFromMoving = false;
    // 0 none, 1 along an external path, 2 to a destination point.
    int32_t moveStatus = 0;
    int32_t driveMode = 0;
    uint8_t priority = 200;
    ObjId npcMotionControllerId = INVALID_ID;
    bool wasStuck = false;
    CVector prevPosToCheckStuck{0.0f, 0.0f, 0.0f};
    float timeOutToCheckStuck = 0.0f;
    CVector steeringVector{0.0f, 0.0f, 0.0f};
    bool steeringVectorValid = false;
    bool ignoreObstacles = false;
    bool reactOnDisturbingVehicles = true;
    bool friendlyVehicleDisturbing = false;
    float timeOutToResumeHorn = 0.0f;
    int32_t headlightFlashesPassed = -1;
    float timeFromLastHeadlightFlash = 0.0f;
    int32_t formationIndex = -1;
};

struct VehiclePlayerDuties {
    CVector aimPoint{0.0f, 0.0f, 0.0f};
    ObjId aimTargetId = INVALID_ID;
    ObjId lockedTargetId = INVALID_ID;
    ObjId lockCandidateId = INVALID_ID;
    float lockHoldTime = 0.0f;
    // Set by every SetPart from the attached rocket launcher.
    bool smartCursorEnabled = false;
    float lockTime = 1000000.0f;
    bool getOutOfDifficultPlaceRequested = false;
    float timeFromLastGetOut = 0.0f;
};

struct VehicleDamage {
    bool godMode = false;
    bool immortalMode = false;
    float timeAfterDeath = 0.0f;
    int32_t numBlownParts = 0;
    float timeAfterLastBlow = 0.0f;
    float deathDamage = 1.0f;
    int32_t lastDamageType = 1;
    VehiclePart* lastDamagedPart = nullptr;
    int32_t lastCriticalHitType = 0;
    // By damage type: piercing, blast, energy, water.
    CStr destroyEffects[4];
    float quodDamageCoeff = 1.0f;
    float quodDamageTimeLeft = -1.0f;
    float wheelPenetrationChance = 1.0f;
    float wheelPenetrationChanceTimer = 0.0f;
    int32_t wheelPenetrationState = 0;
    float wheelPenetrationTime = 0.0f;
    float wheelPenetrationImmunity = 0.0f;
};

struct VehicleCombat {
    bool horn = false;
    int32_t rechargeSoundChannel = -1;
    int32_t stoppageMode = 0;
    int32_t onOilMode = 0;
    int32_t inSmokeScreenMode = 0;
    // Kernel milliseconds.
    uint32_t burstPhaseStart = 0;
    uint32_t burstPhaseLength = 0;
    bool burstFiring = false;
    int32_t customControlWeapons = 0;
    CVector customControlWeaponsTarget{0.0f, 0.0f, 0.0f};
    ObjId customControlWeaponsTargetObj = INVALID_ID;
    tkx::Map<ObjId, bool> gunPointed;
    int32_t attackStatus = 0;
    ObjId role = INVALID_ID;
    ObjId recollectionId = INVALID_ID;
    bool keepRole = false;
    ObjId saveRoleId = INVALID_ID;
};

struct VehicleTaking {
    // The shapes that the intersection sphere touched at the last step, and their owners.
    IntersectionResult nearbyShapes;
    tkx::Set<ObjId> objectsInRange;
    tkx::Set<ObjId> prevObjectsInRange;
    CVector pastTakingPos{0.0f, 0.0f, 0.0f};
    bool allowInventoryMessage = true;
    int32_t prevTakenCount = 0;
    int32_t takenCount = 0;
    // The countdown to the next surroundings step.
    RatedValue surroundingsTimer{0.0f, 0.0f, 10.0f, -1.0f};
};

}  // namespace ai
