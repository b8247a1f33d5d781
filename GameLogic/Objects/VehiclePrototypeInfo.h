// The prototype record of vehicles (Vehicle.h): on top of the multi-part object's part tree,
// the wheel list with the wheels' steering kinds, the suspension, engine, gearbox and steering
// figures, the AI's decision matrix and roles, the camera, the death effects, regeneration and
// drop settings. Every key is an attribute of the prototype's element; an absent one keeps the
// default or, for a derived prototype, the parent's value. The Wheels element (Wheel children
// with "Prototype" and "steering", "correct" 1, "inverse" -1) belongs to prototypes without a
// parent. After every prototype is loaded the names are resolved to prototype ids, and the
// enemy type picks the wheel-penetration values of the global properties.
//
// The reader asserts the suspension figures (all positive, SpringSmall <= SpringBig, Critical
// <= Range) and the steering figures, reports every broken key and goes on with the value read.
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

#include <cstdint>

namespace ai {

// Enemy types of the prototype key EnemyType.
enum VehicleEnemyType : int32_t {
    ENEMY_EASY = 1,
    ENEMY_HARD = 2,
    ENEMY_MINIBOSS = 3,
};

// The enemy type of "EASY", "HARD" or "MINIBOSS"; any other name is EASY.
int GetEnemyTypeByName(const CStr& name);

struct WheelDescription {
    int32_t prototypeId = -1;
    // 1 turns with the steering input, -1 against it, 0 not at all.
    int8_t steering = 0;
    CStr prototypeName;
};

// The keys of a vehicle prototype with their defaults, in reading order.
struct VehicleKeys {
    float wheelSpringCoeffSmall = 1000.0f;
    float wheelSpringCoeffBig = 2000.0f;
    float wheelUpDampingCoeff = 100.0f;
    float wheelDownDampingCoeff = 200.0f;
    float wheelSuspensionRange = 1.0f;
    float wheelCriticalSuspensionDelta = 0.7f;
    bool physicsDisabled = false;
    float diffRatio = 1.0f;
    float maxEngineRpm = 1.0f;
    float lowGearShiftLimit = 1.0f;
    float highGearShiftLimit = 1.0f;
    float minNotIdleRpm = 500.0f;
    float idleEngineSoundSpeed = 0.5f;
    float engineRpmForNormalSound = 3000.0f;
    // (1 - idleEngineSoundSpeed) / (engineRpmForNormalSound - minNotIdleRpm).
    float engineSoundSlope = 0.0002f;
    float selfBrakingCoeff = 0.006f;
    float steeringN = 1.0f;
    float steeringTime = 1.0f;
    // The AI manager's matrix index; -1 for none, 0xffff for a name that did not load.
    int32_t decisionMatrix = -1;
    float takingRadius = 1.0f;
    uint8_t priority = 200;
    CStr hornSound;
    float cameraHeight = -1.0f;
    float cameraMaxDist = 25.0f;
    // By damage type: piercing, blast, energy, water.
    CStr destroyEffects[4] = {CStr("ET_PS_VEH_EXP"), CStr("ET_PS_VEH_EXP"), CStr("ET_PS_VEH_EXP"),
                              CStr("ET_PS_VEH_EXP")};
    CStr criticalHitDeathEffect{"ET_PS_VEH_EXP"};
    tkx::Vector<WheelDescription> wheels;
    CStr blastWave;
    float additionalWheelsHover = 0.0f;
    float driftCoeff = 1.0f;
    float pressingForce = 1.0f;
    float healthRegeneration = 0.0f;
    float durabilityRegeneration = 0.0f;
    float maxShootDist = 200.0f;
    bool forMultiplayer = false;
    tkx::Vector<CStr> allowedRoles;
    CStr gadgetWeaponForDrop;
    CStr gadgetVehicleForDrop;
    bool canDropChests = true;
    int32_t enemyType = ENEMY_EASY;

    // Resolved after loading.
    int32_t blastWaveId = -1;
    tkx::Vector<int32_t> roleIds;
    int32_t gadgetWeaponForDropId = -1;
    int32_t gadgetVehicleForDropId = -1;
    int32_t wheelPenetrationMinProb = 0;
    int32_t wheelPenetrationMaxProb = 0;
    float wheelPenetrationDist = 0.0f;
    float wheelPenetrationTime = 0.0f;
};

class VehiclePrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    // Vehicles are not shown in the encyclopedia.
    VehiclePrototypeInfo();

    // The multi-part object's element, then the keys; false only when the base refuses.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The base's, then the wheels', blast wave's, roles' and drop gadgets' ids (an unknown role
    // or drop gadget is an error line and the critical assertion) and the wheel penetration.
    int ResolveParent() override;
    Obj* CreateObject() const override;
    // The multi-part object's fields, then every key.
    void CopyFrom(const PrototypeInfo& parent) override;

    const VehicleKeys& GetKeys() const { return m_keys; }
    // The matrix index when the AI manager holds a matrix there; otherwise -1, and the first
    // ask of the prototype logs that its vehicles go without one.
    int GetValidDecisionMatrix() const;

private:
    void ReadSuspension(tkx::cmn::XmlNode* node);
    void ReadEngine(tkx::cmn::XmlNode* node);
    void ReadDecisionMatrix(tkx::cmn::XmlNode* node);
    void ReadWheels(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void ReadRoles(tkx::cmn::XmlNode* node);
    void ResolveRoles();
    void ResolveDropGadgets();
    void TakeWheelPenetration();

    VehicleKeys m_keys;
    mutable bool m_missingMatrixReported = false;
};

}  // namespace ai
