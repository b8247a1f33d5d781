// A vehicle is the multi-part object of every drivable truck: a Chassis, a Cabin, a Basket and
// guns in the slots of its prototype's part tree, plus a row of wheels it owns itself (Wheel.h),
// each on a hinge-2 joint at a load point LP_WHL0<axle><L|R> of the chassis model, with its
// shock-absorber node at LP_SSP0<axle><L|R>. It embeds its AI, holds its gadgets by cabin slot,
// its cargo grid (sized from the basket, the basket's slot places blocked) and the ground grid
// beside it, the taking sphere on its body, the probe boxes of the obstacle avoidance, the
// gearbox that also moves it while the physics does not (VehicleGearbox.h) and the steering
// controller (TimeWindowSampler.h). Objects come from prototypes only (VehiclePrototypeInfo.h).
//
// Remove takes the wheels (detached first), the gadgets, the trailer, the recollection and the
// role out of the world with it; the destructor deletes only what the vehicle owns.
//
// Assembly (VehicleAssembly.cpp): OnCreate sizes the cargo grid; the first Build creates the
// wheels, every Build attaches them and creates the gearbox; PostBuild sizes the probe boxes and
// the camera point, adds the engine sounds and the shock absorbers and hands the light states to
// the basket and the cabin. SetPart (VehicleParts.cpp) checks the slot's class, moves the
// gadgets' modifications from the old part to the new one (once per part), sets the regeneration
// rates, re-checks the parts and gadgets after a cabin change and posts the notifications.
//
// Damage (VehicleDamage.cpp): TakeDamage turns a hit into a health loss of the chassis and a
// durability loss of the part hit, split by the cabin's and the basket's coefficients of the
// damage type, after the god, fake, small-hit and friendly-fire filters and the difficulty, ram
// and quad multipliers; a server applies it by the game type and tells the clients, a client
// waits for the server's. A hit of a type outside 0..3 is refused with an error line.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/VehicleNetState.h"
#include "GameLogic/Objects/VehicleState.h"

#include <memory>
#include <span>

class SgNode;

namespace ai {

class Basket;
class BoxGeom;
class Cabin;
struct CustomSkinInfo;
class Chest;
class GeomRepository;
class Gun;
class IzvratRepository;
class PathRequest;
class PropertyRegistry;
struct PathPoint;
class TimeWindowSampler;
class VehicleGearbox;
class VehicleRuntimeFields;
class VehiclePrototypeInfo;
class Wheel;

// Application events of vehicles: a part was set (vehicle id, slot name in the text), a gadget
// was added or removed (vehicle id, gadget slot), a part was set on the player's vehicle (the
// part's prototype id).
constexpr int AE_VEHICLE_PART_SET = 66545;
constexpr int AE_VEHICLE_GADGET_CHANGED = 66551;
constexpr int AE_PLAYER_VEHICLE_PART_SET = 66557;

// Light states of the basket and cabin bodies: entry 1 is the headlights'.
constexpr int32_t LIGHT_HEADLIGHTS_OFF = 12;
constexpr int32_t LIGHT_HEADLIGHTS_ON = 13;

class Vehicle : public ComplexPhysicObj,
                public IVehicle,
                public IVehicleControls,
                public IVehicleGauges,
                public IPassingVehicle {
public:
    struct WheelInfo {
        // The wheel's load point in the vehicle's frame.
        CVector position{0.0f, 0.0f, 0.0f};
        Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
        bool present = false;
        Wheel* wheel = nullptr;
        // A saved wheel whose saved place a body cannot take: it is placed as a new wheel is.
        bool placeLost = false;
    };
    using Wheels = tkx::Vector<WheelInfo>;
    using Gadgets = tkx::Map<int, Obj*>;

    explicit Vehicle(const VehiclePrototypeInfo* prototype);
    ~Vehicle() override;

    AI* GetAI() const override { return &m_ai; }
    void PassToAnotherMap() override;
    void TakeDamage(const DamageInfo& damage) override;
    // Obj's "belong", then "hp" onto the chassis Health, "maxhp" onto its maximum and "speed" as a
    // factor of the cabin prototype's speed and power (false, whatever the operation).
    bool ApplyModifier(const Modifier& modifier) override;
    void Remove() override;

    // DriftCoeff (13) and GadgetAntiMissileRadius (14), then PhysicObj's (VehicleProperties.cpp).
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // Bullets and gadgets become children; a gadget is listed under its slot.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool RemoveChild(Obj* child) override;
    // The parts, then the cargo grid sized from the basket.
    void OnCreate() override;
    // The base's, then the wheels' (and the trailer's).
    void SetBelong(int belong) override;
    // The base's, then the trailer's; wheels keep theirs.
    void SetLogo(int logo) override;
    // The base's, the wheels', the vehicle's collision on or off, the engine sounds on or off.
    void AddToUpdateList() override;
    void RemoveFromUpdateList() override;
    // The parts', the cargo's and the gadgets' values.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    int GetSchwarz() const override;
    // The sum of the parts' prototype prices.
    int GetPrice() const override;
    // Null for a copy that is not a vehicle; a copy with cargo builds its cargo and wheels.
    Obj* CloneObject() override;
    // The cargo's, the wheels' and the trailer's too, which the vehicle's element holds.
    void ResetSavedFlag() override;
    void Build() override;
    void PostBuild() override;
    // The own body's mass and the wheels'.
    float GetMass() const override;
    // The wheels' masses scale with the own body's (not when its old mass is 0.1 or less).
    void SetMass(float mass) override;
    // The present wheels keep their place in the vehicle's frame.
    void _SetPosition(const CVector& position) override;
    void _SetRotation(const Quaternion& rotation) override;
    void Deactivate() override;
    void Activate() override;
    // Physics switching and placement (VehiclePhysicsSwitch.cpp).
    // The reference point: 0.4 x Size.y up the vehicle's up axis.
    void GetPositionOut(CVector& out) const override;
    // The body's while the physics simulates the vehicle, else the gearbox's.
    CVector GetLinearVelocity() const override;
    // The body, the present wheels and the trailer.
    void SetLinearVelocity(const CVector& velocity) override;
    // The own geoms and the present wheels'.
    void DisableGeoms() override;
    void EnableGeoms() override;
    // Switching on lifts the vehicle by 0.5 and puts it on the ground at a free place; the
    // wheels go to their load points when their state changes; the trailer follows.
    void SetUpdatingByODE(bool byPhysics) override;
    void SetSpace(dSpaceID space) override;
    // The base's and every wheel's; the player's vehicle gives its player the cabin's colours of
    // that skin row as the custom skin (mask 0 and no colours without a live cabin).
    void SetSkin(int skin) override;
    void SelectLastSkin() override;
    // The gearbox moves the vehicle unless it is dead, removed or in a repository.
    void UpdateNotByODE(float dt) override;
    void ShowContour(uint32_t color, float width) override;
    void HideContour() override;
    void SetPart(const CStr& slot, VehiclePart* part, bool noReattach) override;
    // The frame of the vehicle (VehicleUpdate.cpp): the contact state, the control source, the
    // drive train, the steering, the suspension animation, the headlights and the timers.
    void Update(float dt, int updateKind) override;
    // A skin of the cabin's model, never one of its last (colouring) skins.
    void SetRandomSkin() override;
    // Every part and every present wheel painted with the custom skin.
    void ApplyCustomSkin(const CustomSkinInfo& skin);
    // A live vehicle with a cabin gives its player the colours and mask of the cabin's current
    // skin row as the custom skin.
    void GiveCustomSkinToPlayer();
    // The gadgets of the resource type that the cabin takes; 0 without a cabin.
    int GetCabinGadgetSlotCount(const char* resourceType) const;
    // Into or out of the container's updating list, when that changes the updating flag.
    void SetUpdating(bool updating);
    void SetTransparency(float alpha) override;
    void CollectGeomIds(tkx::Vector<Geom*>& shapes) const override;
    float GetPartsMass() const override;

    // IVehicle, IVehicleControls, IVehicleGauges.
    // The part of each slot when it is of the slot's class, else null.
    Chassis* GetChassis() const override;
    bool IsInGodMode() const override { return m_damage.godMode; }
    void ClearControlFlags() override { m_driving.controlFlags = 0; }
    // IPassingVehicle: SetGamePositionOnGround (point, true, false, 0); the Priority.
    void SetGamePositionOnGround(const CVector& point) override;
    void SetCustomLinearVelocity(float speed) override;
    int GetPassMapFlag() const override { return m_motion.priority; }
    float GetFuel() const override;
    float GetEngineRpm() const override { return m_driving.engineRpm; }
    int GetGear() const override { return m_driving.currentGear; }

    // Sizes the cargo grid from the basket; false when the basket has no prototype.
    bool SetupCargoGrid();
    // The cabin slot the gadget may take, -1 for none.
    int GetGadgetSlot(Obj* gadget) const;
    // 13 on, 12 off into the light states, handed to the basket and the cabin when it changed.
    void SetHeadlights(bool on) override;

    // Items of a prototype in the cargo (VehicleRepositoryItems.cpp): adding takes all or none,
    // and what the cargo can't take goes into a chest beside the vehicle. An amount of 0 or less
    // is false.
    bool AddItemsToRepository(const char* prototypeName, int amount);
    bool RemoveItemsFromRepository(const char* prototypeName, int amount);
    bool HasAmountOfItemsInRepository(const char* prototypeName, int amount) const;
    bool CanPlaceItemsToRepository(const char* prototypeName, int amount);
    // The object into the cargo, else into a chest beside the vehicle; false for none, or when
    // neither took it.
    bool AddObjectToRepository(Obj* object);

    Cabin* GetCabin() const;
    Basket* GetBasket() const;
    // The chassis' Health and Fuel; the chassis must exist.
    RatedValue& GetHealthValue();
    const RatedValue& GetHealthValue() const;
    RatedValue& GetFuelValue();
    // 0 without a chassis.
    int GetIntHealth() const;
    int GetIntMaxHealth() const;
    const CVector& GetSize() const { return m_size; }
    const CVector& GetCameraPoint() const { return m_cameraPoint; }
    int GetNumWheels() const { return int(m_wheels.size()); }
    // Null for an index out of range or a wheel that is gone.
    Wheel* GetWheel(int index) const;
    Wheel* GetFirstWheel() const;
    const Wheels& GetWheels() const { return m_wheels; }
    void RepairWheels();
    // The forced torque when set, else the cabin's MaxTorque, else 0.
    float GetMaxTorque() const;
    // The first steering wheel's steering kind times its angle; 0 without one.
    float GetSteeringAngle() const;
    // The cabin's MaxSpeed (0 without a cabin) times the speed multiplier while it runs.
    float GetCabinMaxSpeed() const;
    // The cabin's speed, capped by the speed limit when limited.
    float GetMaxSpeed() const;
    // Brake above the prototype's self-braking value.
    bool IsBraking() const;

    const VehiclePrototypeInfo* GetVehiclePrototype() const;
    VehicleGearbox* GetGearbox() const { return m_gearbox.get(); }
    TimeWindowSampler& GetSteerController() const { return *m_steerController; }
    IzvratRepository* GetRepository() const { return m_repository.get(); }
    GeomRepository* GetGroundRepository() const { return m_groundRepository.get(); }
    IntersectionSphere* GetTakingSphere() const { return m_takingSphere; }
    // The intersection shapes that touch the vehicle's look sphere now (the vehicle's own among
    // them); none without a look sphere.
    void GetIntersectingShapes(IntersectionResult& shapes) const;
    // No chassis, or a chassis of health 0.001 or less.
    bool IsDestroyed() const;
    BoxGeom* GetLookBox() const { return m_lookBox; }
    BoxGeom* GetTargetBox() const { return m_targetBox; }
    const Gadgets& GetGadgets() const { return m_gadgets; }
    const tkx::Vector<int32_t>& GetLightStates() const { return m_lightStates; }
    SgNode* GetEngineHighSoundNode() const { return m_engineHighSound; }
    SgNode* GetEngineIdleSoundNode() const { return m_engineIdleSound; }
    bool IsPlayerVehicle() const override { return m_isPlayerVehicle; }
    void SetPlayerVehicle(bool player) { m_isPlayerVehicle = player; }
    bool GetGodMode() const { return m_damage.godMode; }
    void SetGodMode(bool on) override { m_damage.godMode = on; }
    bool GetImmortalMode() const { return m_damage.immortalMode; }
    void SetImmortalMode(bool on) { m_damage.immortalMode = on; }

    // Applies an already split damage: a "dur" modifier queued on the part and an "hp" modifier
    // applied at once, the last-damage fields and the critical-hit event. Nothing for a part that
    // is not damageable; without a part only the health share (a client whose part lookup
    // failed). False, with an error line, for a damage type outside 0..3 or an amount that is
    // not finite; an unknown critical type counts as 0.
    bool AddDamageModifiers(float damageToHealth, float damageToDurability, VehiclePart* damagedPart, int damageType,
                            ObjId damageSource, int attackerBelong, int criticalHitType);
    // Whether a network server applies a hit: every hit in a death match (game type 1), in a team
    // game (above 1) a friendly one only with friendly fire on, none in game type 0.
    static bool ServerAppliesDamage(int gameType, bool friendlyFire, bool friendly);
    // The sum of the cabin's and the basket's coefficients of the type (percent); 0 outside 0..3.
    float GetDamageTypeCoeff(int damageType) const;
    float GetCabinAndBasketDurability() const;
    float GetCabinAndBasketMaxDurability() const;
    // The share of the damage for each item of the cargo: guns lose it from their durability.
    void DamageCargo(float durabilityDamage);
    // Nothing while the immunity runs.
    void StartWheelPenetration();
    // A vehicle that is not the player's takes its prototype's chance and timer again.
    void ResetWheelPenetrationChance();
    int GetWheelPenetrationState() const { return m_damage.wheelPenetrationState; }
    float GetWheelPenetrationTime() const { return m_damage.wheelPenetrationTime; }
    float GetWheelPenetrationImmunity() const { return m_damage.wheelPenetrationImmunity; }
    // Under the water of its cell the vehicle loses a fifth of its maximum health per second;
    // nothing without a chassis.
    void CheckDrowning(float dt);
    int GetLastDamageType() const { return m_damage.lastDamageType; }
    VehiclePart* GetLastDamagedPart() const { return m_damage.lastDamagedPart; }
    int GetLastCriticalHitType() const { return m_damage.lastCriticalHitType; }
    // No chassis, or its health at most 0.001.
    bool IsWithoutHealth() const;
    int GetMoveStatus() const { return m_motion.moveStatus; }
    void SetMoveStatus(int status) { m_motion.moveStatus = status; }
    int GetAttackStatus() const { return m_combat.attackStatus; }
    int GetCurrentGear() const { return m_driving.currentGear; }
    void SetCurrentGear(int gear) { m_driving.currentGear = gear; }
    float GetEngineRPM() const { return m_driving.engineRpm; }
    float GetAverageEngineRPM() const { return m_driving.averageEngineRpm; }
    float GetAverageWheelSpin() const { return m_driving.averageWheelSpin; }
    bool IsTrailer() const { return m_isTrailer; }
    float GetCruisingSpeed() const { return m_driving.cruisingSpeed; }
    bool IsMovingAlongExternalPath() const { return m_motion.movingAlongExternalPath; }
    ObjId GetNpcMotionControllerId() const { return m_motion.npcMotionControllerId; }
    void SetNpcMotionControllerId(ObjId id) { m_motion.npcMotionControllerId = id; }
    float GetTurboThrottleTime() const { return m_driving.turboThrottleTime; }
    void SetTurboThrottleTime(float time) { m_driving.turboThrottleTime = time; }
    float GetTurboThrottleValue() const { return m_driving.turboThrottleValue; }
    void SetTurboThrottleValue(float value) { m_driving.turboThrottleValue = value; }
    // The turbo's post effect; the player's vehicle starts it (given the turbo factor) while a
    // turbo of a factor and a time above 0 runs. The driving step ends it with the turbo.
    void SetTurboThrottlePostEffect(const CStr& name);
    const CStr& GetTurboThrottlePostEffect() const { return m_driving.turboThrottlePostEffect; }
    void IncStoppageMode() { ++m_combat.stoppageMode; }
    void DecStoppageMode() { --m_combat.stoppageMode; }
    void IncOnOilMode() { ++m_combat.onOilMode; }
    void DecOnOilMode() { --m_combat.onOilMode; }
    void IncInSmokeScreenMode() { ++m_combat.inSmokeScreenMode; }
    void DecInSmokeScreenMode();
    bool IsInSmokeScreen() const { return m_combat.inSmokeScreenMode != 0; }
    // The counters of the nail beds, oil slicks and smoke screens the vehicle is in.
    int GetStoppageMode() const { return m_combat.stoppageMode; }
    int GetOnOilMode() const { return m_combat.onOilMode; }
    int GetInSmokeScreenMode() const { return m_combat.inSmokeScreenMode; }
    // Fuel is never used up, so the fuel pick-up never applies: both answer 0.
    int GetIntFuel() const { return 0; }
    int GetIntMaxFuel() const { return 0; }
    // The coefficient while its time runs, else 1.
    float GetQuodDamageCoeff() const;
    // 0 once the time ran out.
    float GetQuodDamageTimeLeft() const;
    void SetQuodDamage(float coeff, float time);
    void SetSpeedMultiplier(float multiplier, float time);
    float GetDriftCoeff() const { return m_driftCoeff; }
    float GetCameraHeight() const { return m_cameraHeight; }
    float GetCameraMaxDist() const { return m_cameraMaxDist; }
    bool IsSmartCursorEnabled() const { return m_playerDuties.smartCursorEnabled; }
    float GetLockTime() const { return m_playerDuties.lockTime; }
    float GetSteer() const { return m_driving.steer; }
    float GetBrake() const { return m_driving.brake; }
    float GetRealThrottle() const { return m_driving.realThrottle; }
    float GetThrottle() const { return m_driving.throttle; }
    bool IsAutoBrake() const { return m_driving.autoBrake; }
    bool IsHandBrake() const { return m_driving.handBrake; }
    bool IsCustomControlEnabled() const { return m_driving.customControlEnabled; }
    float GetThrowForce() const { return m_driving.throwForce; }
    VehicleDriving& GetDriving() { return m_driving; }
    VehicleMotion& GetMotion() { return m_motion; }
    const VehicleDriving& GetDriving() const { return m_driving; }
    VehicleDamage& GetDamageState() { return m_damage; }
    VehicleCombat& GetCombatState() { return m_combat; }

    // Control inputs (VehicleControls.cpp). Values that are not finite are refused with an
    // error line.
    // False, with that error line, for a value that is not finite.
    bool IsFiniteInput(float value, const char* operation) const;
    // Refused with an error line above 1.1 in magnitude; clears the brake, sets the auto brake,
    // a real throttle releases the hand brake; a real change restarts the sound timers.
    void SetThrottle(float throttle, bool autoBrake);
    // Throttle 0 without the auto brake, the brake at the prototype's self-braking value.
    void ReleaseThrottle();
    void SetBrake(float brake) { m_driving.brake = brake; }
    void EngageHandBrake();
    void SetControlFlags(int flags);
    bool TestControlFlag(int bits) const { return (m_driving.controlFlags & uint32_t(bits)) != 0; }
    void SetControlFlag(int bit, bool on);
    int GetControlFlags() const { return int(m_driving.controlFlags); }
    // The cabin's MaxSpeed; nothing without a cabin.
    void SetMaxSpeed(float speed);
    void LimitMaxSpeed(float limit);
    void UnlimitMaxSpeed() { m_driving.maxSpeedLimited = false; }
    // Clamped to 0..GetMaxSpeed.
    void SetCruisingSpeed(float speed);
    // The cabin's MaxTorque; nothing without a cabin.
    void SetMaxTorque(float torque);
    void SetForcedMaxTorque(float torque);
    void ResetForcedMaxTorque() { m_driving.forcedMaxTorqueEnabled = false; }
    void SetThrowForce(float force) { m_driving.throwForce = force; }
    // The turn-over push: a world force and a body-frame torque, both scaled by the weight.
    void TurnToWheels(const CVector& ignored, const CVector& force, const CVector& torque);
    void SetSteer(float steer);
    void SetCustomControlEnabled(bool enabled) { m_driving.customControlEnabled = enabled; }

    // Combat (VehicleCombat.cpp).
    // The attached parts whose prototype's resource type is a gun's, in slot order.
    void GetGuns(tkx::Vector<VehiclePart*>& guns) const;
    // A weapon group's order to the gun of a slot: false for an empty name or an empty slot. A
    // compound gun takes the aim target and the locked target and answers its firing; a rocket
    // launcher takes the locked target, any other gun the aim target and starts only once it is
    // aimed at the aim point within 0.05; other parts answer true.
    bool SetGunFiring(const CStr& slotName, bool firing);
    // The ids of the Gun and CompoundGun parts, each then detached from its slot.
    tkx::Vector<ObjId> TakeOffAllGuns();
    bool IsAnyGunFiring() const;
    VehiclePlayerDuties& GetPlayerDuties() { return m_playerDuties; }

    // Roles and bursts (VehicleCombat.cpp). A role (IVehicleRole) steers the attack: the same
    // target and team keep it, others replace it; with KeepRole a dropped role waits for reuse.
    void StartAttack(Obj* target, Obj* team);
    // The guns stop.
    void RemoveRole();
    Obj* GetRole() const;
    Obj* GetRoleTarget() const;
    // 0 stops the guns.
    void SetAttackStatus(int status);
    void SetKeepRole(bool keep) { m_combat.keepRole = keep; }
    bool GetKeepRole() const { return m_combat.keepRole; }
    // While fire is wanted, bursts of MinBurstTime up to MaxBurstTime ms alternate with pauses of
    // TimeBetweenBursts ms on the kernel timer; the gun helpers' attack step aims and fires.
    void FireInBursts(bool fire, float dt, Obj* target);
    // A pause of that many milliseconds before the next burst; a negative time is refused with
    // an error line.
    void HoldFire(int milliseconds);
    bool IsBurstFiring() const { return m_combat.burstFiring; }
    // Where others shoot at this vehicle: its position, or with a recollection where it was up to
    // that many seconds ago.
    CVector GetAimPoint(float seconds) const;
    // The player's vehicle outside network games keeps a recollection; others have none.
    void UpdateRecollection();
    ObjId GetRecollectionId() const { return m_combat.recollectionId; }
    // The living enemy vehicles and static auto guns nearer than the radius.
    void CollectEnemiesInRadius(float radius, tkx::Vector<ObjId>& enemies) const;

    // Switching it on hangs the prototype's horn sound under the chassis (the flag its looping);
    // switching the player's off tells of it with GE_PLAYER_VEHICLE_HORN.
    void SetHorn(bool on, bool looped);
    bool GetHorn() const { return m_combat.horn; }
    // The horn goes off once its sound has played out; an AI vehicle then waits a randomised
    // time-out before it may honk again (VehicleCombatSounds.cpp).
    void StopHornWhenDone();
    float GetTimeOutToResumeHorn() const { return m_motion.timeOutToResumeHorn; }
    // The player's vehicle plays "S_RECHARGE_WEAPON" once, unless the last one still plays.
    void PlayRechargeSound();

    // Network pick-ups (VehicleGunPickups.cpp). A gun of the multiplayer type's lists: a base gun
    // in the cargo is refilled, else it goes into the cargo or, with auto-change, in place of a
    // cheaper base gun; an aux or special gun takes its slot, the aux gun with its countdown (30 s
    // for a time-out not above 0). False for an id outside the prototypes, a prototype of none of
    // the lists, no gun, or a vehicle that is not alive.
    bool GiveGun(int prototypeId, float timeOut);
    // The local player's main and aux guns refilled; whether one of them lacked shells.
    bool RefillPlayerGuns();
    // Network games: the next dearer (or cheaper, previous) of the base gun and the cargo's guns
    // takes the base slot, the one there goes into the cargo.
    void SwitchBaseGun(bool previous);

    // The drive train (VehicleEngine.cpp).
    // The wheels' mean spin about their axles and the engine speed in the current gear.
    void MeasureWheelSpin();
    // Turbo, speed cap, RPM average, engine sounds, gear choice and the driving wheels' motors.
    void UpdateEngine(float dt);
    // Auto brake, hand brake, the real throttle and the brake lights.
    void UpdateThrottleAndBrake(bool updateBrakeLights);
    void UpdateSuspensionAnimation();
    // Downforce and drift torque; the body's pre-step while the vehicle is alive.
    void ApplyBodyForces();
    void UpdateWheelPenetration(float dt);
    int GetWheelPenetrationChance() const;

    // Steering (VehicleSteering.cpp).
    // Every wheel aligned with the chassis and the steered ones moved towards Steer.
    virtual void UpdateSteering(float dt);
    // The axle level in the chassis frame, the wheel on its suspension line within the range and
    // turned to its CurAngle.
    void AlignWheel(WheelInfo& info);
    // Turns the wheel about the vehicle's up axis: its heading (AlignWheel's) rises by the angle.
    void RotateWheelAboutUp(Wheel* wheel, float angle);
    // Signed angle from the forward axis to the point, positive towards +x; 0 within 0.01.
    float GetAngleToPoint(const CVector& point) const;
    void SteerTrailer();
    // The rate (rad/s) at which a wheel at the angle moves: N (pi/4)^(1/N) (pi/4 - |angle|)^((N-1)/N)
    // / T, the slope of the ramp (pi/4) (t / T)^N at the mirrored angle; 0 at and beyond full lock.
    static float SteeringRate(float steeringN, float steeringTime, float currentAngle);

    // Surroundings (VehicleSurroundings.cpp): the objects around the vehicle, refreshed on a
    // randomised timer; the player's vehicle notices vehicles entering and leaving its radar
    // range and counts the non-empty chests its taking sphere reaches.
    // The timer's share of the frame: when it has run out, the next interval and the step.
    void AdvanceSurroundingsTimer(float dt);
    void UpdateSurroundings();
    // The vehicle entered or left the player's range: the notice and the radio's subscriptions.
    void OnNoticedBy(ObjId playerVehicle);
    void OnLostBy(ObjId playerVehicle);
    // The radio unsubscribed from every other vehicle in range, and those forgotten, so that the
    // next step notices them again.
    void ForgetNoticedVehicles();
    const IntersectionResult& GetNearbyShapes() const { return m_taking.nearbyShapes; }
    const tkx::Set<ObjId>& GetObjectsInTakingRange() const { return m_taking.objectsInRange; }
    int GetTakenCount() const { return m_taking.takenCount; }
    int GetPrevTakenCount() const { return m_taking.prevTakenCount; }
    const RatedValue& GetSurroundingsTimer() const { return m_taking.surroundingsTimer; }

    // AI motion (VehicleMotion.cpp, VehicleAvoidance.cpp, VehicleMotionDebug.cpp): along an
    // external path or to a destination point, one steering vector a frame turned into throttle
    // and steering, probe boxes and repulsive avoidance, the stuck reverse, horn and headlight
    // flashes at friendly vehicles in the way.
    struct ApproachLine {
        CVector direction{0.0f, 0.0f, 0.0f};
        CVector origin{0.0f, 0.0f, 0.0f};
        float radius = 0.0f;
        float turnAngle = 0.0f;
        float turnDistance = 0.0f;
    };
    // A new follower of the points; MoveStatus 1 from point 0; the new PathIndex.
    int SetExternalPath(const tkx::Vector<PathPoint>& points);
    // The level's path of the name; without the level's paths an empty path.
    void SetExternalPathByName(const CStr& name);
    CVector& SetDestination(const CVector& point);
    // False when not moving.
    bool StopMoving();
    // GE_TARGET_REACHED with the PathIndex when the vehicle stopped.
    void OnPathFinished();
    void PlaceToEndOfPath();
    PathRequest* GetExternalPath() const { return m_externalPath.get(); }
    int GetPathNum() const { return m_motion.pathNum; }
    int GetPathIndex() const { return m_motion.pathIndex; }
    const CVector& GetDestination() const { return m_motion.destination; }
    int GetPriority() const { return m_motion.priority; }
    int GetFormationIndex() const { return m_motion.formationIndex; }
    void SetFormationIndex(int index) { m_motion.formationIndex = index; }
    void SetCanBeDistractedFromMoving(bool can) { m_motion.canBeDistractedFromMoving = can; }
    bool IsReactingOnDisturbingVehicles() const { return m_motion.reactOnDisturbingVehicles; }
    void SetReactingOnDisturbingVehicles(bool react) { m_motion.reactOnDisturbingVehicles = react; }
    void SetIgnoreObstacles(bool ignore) { m_motion.ignoreObstacles = ignore; }
    const VehicleMotion& GetMotion() const { return m_motion; }
    // The frame's AI step: path or destination, the enemy notice and the friendly horn.
    void UpdateAIMotion(float dt);
    // Once a frame; later calls of the frame give the same vector.
    CVector GetSteeringVector(float dt, bool& friendlyDisturbing);
    void DriveAlong(float dt, const CVector& vector);
    bool IsPointReached(const CVector& point, const CVector& next, bool isLast) const;
    CVector GetLookAheadPoint() const;
    CVector GetDirectionToPoint(const CVector& point, const CVector& next) const;
    void BuildApproachLine(const CVector& point, const CVector& next, bool isLast, ApproachLine& line) const;
    void UpdateFriendlyDisturbing(float dt, bool disturbing);
    bool IsFlashingHeadlights() const;
    // The overlay's ai_vehicle_debug drawing.
    virtual void DrawDebugInfo();

    // The duties of the player's vehicle (VehiclePlayerDuties.cpp).
    // The get-out request with its time-out, the distance driven, the taken-items message.
    void UpdatePlayerUpkeep(float dt);
    // The aim point: the cursor's target (its object under AimTargetId), or straight ahead.
    void UpdatePlayerAim(float dt);
    void AimAt(const CVector& point, float dt);
    // The smart cursor: an object held under the cursor for LockTime is locked, and stays locked
    // while it lives inside UnlockRegion on the screen.
    void UpdateTargetLock(float dt);
    // GE_NOTICE_ENEMY for every hostile vehicle or static gun of the nearby set.
    void NoticeEnemies();
    void RequestGetOutOfDifficultPlace();
    void ShowTakenItemsMessage();
    // The script's weapons target: its point (kind 1), its object's position (kind 2), else zero.
    CVector GetCustomTarget() const;
    // GE_CUSTOM_GUN_POINTED or _DISPOINTED when a gun starts or stops pointing at the target.
    void UpdateCustomGunPointing();
    // The point the guns aim at; the network code reads and sets it.
    const CVector& GetAimPointRef() const { return m_playerDuties.aimPoint; }
    void SetAimPoint(const CVector& point) { m_playerDuties.aimPoint = point; }
    ObjId GetPlayerAimTargetId() const { return m_playerDuties.aimTargetId; }
    // The object under the smart cursor of the player that owns the vehicle; -1 without one.
    ObjId GetPlayerTargetId() const;
    ObjId GetLockedTargetId() const { return m_playerDuties.lockedTargetId; }
    ObjId GetLockCandidateId() const { return m_playerDuties.lockCandidateId; }
    float GetLockHoldTime() const { return m_playerDuties.lockHoldTime; }
    bool IsAllowingInventoryMessage() const { return m_taking.allowInventoryMessage; }

    // Physics switching and placement (VehiclePhysicsSwitch.cpp).
    // By the distance to the player's vehicle; nothing in a network game or for the player's
    // vehicle and its trailer.
    void UpdatePhysicsActivation();
    // On the ground below the point (the terrain's normal as up), the lowest point offset above.
    void SetGamePositionOnGround(const CVector& point, bool withObjects, bool checkHeightSample, int mode);
    // (0, first wheel's radius - its load point's y + 0.1, 0), or half the height without wheels.
    CVector GetLowestPointOffset() const;
    // The player's unstick: upright on the ground at a free place.
    void GetOutOfDifficultPlace();

    // What the wheel and part contacts read and keep (VehicleContacts.cpp). A wheel contact of a
    // physics step: the first one of the step starts the sums again.
    void AddWheelContact();
    // The velocity of what a wheel stands on, into the sums of the step.
    void AddSupportVelocity(const CVector& velocity);
    int GetWheelContactCount() const { return m_driving.contactCount; }
    const CVector& GetSupportVelocitySum() const { return m_driving.contactVelocitySum; }
    bool IsOnOil() const { return m_combat.onOilMode != 0; }
    // True while alive in the world, and for TimeToCollideWithNpcVehicles after its death.
    bool CollidesWithNpcVehicles() const;
    // Death (VehicleDeath.cpp). At health below 1 the frame calls Die, or an immortal vehicle
    // sends GE_VEHICLE_WITHOUT_HEALTH each frame.
    void CheckHealthLeft();
    // The counts of the kill, everything stopped, the chest, the wreck by the last damage, Kill.
    void Die();
    // The effect by damage type (or the critical hit's), the blast wave, the wreck's look and its
    // parts and wheels broken off, blown off or shattered; a blast or a vehicle off the physics
    // goes at once.
    void Explode();
    // A critical hit of type 2: an intact-looking wreck smoking at the cabin, whose driver may be
    // thrown out.
    void CriticalDeath();
    // The prototype's blast wave at the vehicle, when the prototype exists.
    void CreateBlastWave();
    // The wreck's timers, its removal after LifeTimeAfterDestroy, the energy decay, a quiet
    // drive train and the horn let go once its sound ended; in place of the frame while dead.
    void UpdateDead(float dt);
    // Death without explosion, chest or GE_OBJECT_DIE: the parts and wheels drop and the vehicle
    // goes.
    void SoftDeath(bool burning);
    // A network server counts the owner's Deaths and the killer's Kills (a kill of the own
    // vehicle, and in a team game of a team mate, lowers it).
    void CountNetworkDeath();
    float GetTimeAfterDeath() const { return m_damage.timeAfterDeath; }
    int GetNumBlownParts() const { return m_damage.numBlownParts; }
    int GetDeathDamage() const { return int(m_damage.deathDamage); }
    // Multiplies the damage the vehicle deals in a crash; 1 unless a ram raises it.
    float GetRammingCoeff() const { return m_rammingCoeff; }
    void SetRammingCoeff(float coeff) { m_rammingCoeff = coeff; }
    // Wheel and part contacts with geometry objects since the last update: at most six are taken.
    bool TakeGeomObjContact();
    int GetGeomObjContacts() const { return m_geomObjContacts; }
    // The update's share: the geometry-object contacts counted again from 0, and the splash of
    // every part that no water contact kept since the last update goes.
    void UpdateContactState();

    // The trailer (VehicleTrailer.cpp): another vehicle named GetTrailerName, the towing vehicle's
    // child (not a part), on a universal joint between LP_TRAIL01 of the towing vehicle's basket
    // and of the trailer's chassis. A vehicle tows one trailer at most.
    // A new trailer of the prototype, hitched; a warning and nothing made while one is hitched,
    // an error line for a prototype that gives no vehicle.
    void AttachTrailer(const CStr& prototypeName);
    // Hitches the vehicle behind this one; placing it puts it at the hitch, else it keeps its own
    // pose (a saved game). False, hitching nothing, for a null trailer, one already hitched, or a
    // towing vehicle without BASKET or a trailer without CHASSIS (an error line).
    bool HitchTrailer(Vehicle* trailer, bool placeTrailer);
    // The joint destroyed and the trailer removed; nothing without a live trailer.
    void DetachTrailer();
    bool TrailerExists() const;
    // Null without a live trailer.
    Vehicle* GetTrailer() const;
    CStr GetTrailerName() const;
    ObjId GetTrailerId() const { return m_trailerId; }
    dJointID GetTrailerJoint() const { return m_trailerJoint; }
    const CVector& GetTrailerHitchPoint() const { return m_trailerHitchPoint; }
    const CVector& GetTrailerLoadPoint() const { return m_trailerLoadPoint; }

    // Persistence. The object layer (VehiclePersistence.cpp): the parts, then Repository,
    // PathNum, IsMovingAlongExternalPath, CanBeDistractedFromMoving, Path and Trailer. The
    // runtime layer of a saved game (VehicleRuntimeState.cpp): the driving, motion, damage and
    // combat state, GunPointed and the wheel records with their wheel objects, which Build then
    // attaches instead of making new ones.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Network snapshots. The received queue (VehicleNetState.cpp) holds what the peer sent, the
    // own queue what the server recorded of the vehicle, both oldest first.
    // A copy at the back of the received queue; beyond kMaxServerStates records or three seconds
    // of span the oldest go.
    void AddServerState(const VehicleNetState& state);
    void ClearServerStates();
    const VehicleNetStates& GetServerStates() const { return m_serverStates; }
    const VehicleNetStates& GetServerLastStates() const { return m_serverLastStates; }
    static constexpr size_t kMaxServerStates = 256;

    // The network passes (VehicleNetUpdate.cpp). Remote vehicles are shown
    // net_vehicleInterpolationLatency milliseconds in the past, smoothed through the received
    // snapshots; the server keeps its own snapshots of the last three seconds for the players'
    // lag compensation. The local player's vehicle is never moved by either pass.
    void UpdateOnClient(float dt) override;
    // Records a snapshot first, whoever drives the vehicle.
    void UpdateOnServer(float dt) override;
    // A snapshot of now at the back of the own queue.
    void RecordNetState();
    // Places the vehicle as the received (or own) snapshots show it at the net time; the count of
    // records at the front of that queue no longer needed, which the caller drops.
    uint32_t InterpolateNetState(uint32_t time, bool fromOwnStates);
    // Sets a snapshot's state at once (a teleport, the receiver's own vehicle): the place,
    // velocities, control flags, gear, aim point and wheels, and in each multiplayer gun slot a
    // gun of the snapshot's prototype (made in place of another one; a snapshot naming none
    // leaves the slot), which takes the snapshot's angles, charge state and shells.
    void ApplyNetState(const VehicleNetState& state);
    // The wheel's vertical travel from its rest position in the vehicle's frame; false for an
    // absent wheel.
    bool GetNetWheelTravel(size_t wheel, float& travel) const;

    // Clears the contact sums (unless a contact started them this step), applies the body
    // forces of a living vehicle and clears the wheel contacts.
    static void PreStepCallback(dBodyID body);
    // The decision-matrix hooks and the property names.
    static void RegisterProperties(IAIFunctionRegistry* registry);
    static PropertyRegistry& GetVehiclePropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Assembly (VehicleAssembly.cpp).
    void CreateWheels();
    void AttachWheels(bool created);
    void CreateEngineSounds();
    void RemoveEngineSounds();
    void AttachSuspensionNodes();
    void SetEngineSoundsPlaying(bool playing);
    // The load point's translation and rotation on the chassis model; an error line when absent.
    bool FindChassisLoadPoint(const CStr& name, CVector& position, Quaternion& rotation) const;
    void ReportMissingChassis() const;
    void HandLightStatesToParts();
    // One of the cabin's high sounds, at random, on the chassis' node.
    void CreateEngineHighSound();
    // The cabin's colours and mask of the skin row become the parent player's custom skin (mask
    // 0 and no colours without a live cabin); nothing without a parent player.
    void GiveCabinSkinToPlayer(int row);

    // The frame (VehicleUpdate.cpp).
    void RegenerateParts(float dt);
    void UpdateControlSource(float dt);
    // The role's frame, unless the vehicle follows an external path it may not leave.
    void UpdateRole(float dt);
    void ApplyPlayerKeys();
    void UpdateHeadlights();
    void UpdateTimers(float dt);
    // Drive train (VehicleEngine.cpp).
    void UpdateEngineSounds(float dt);
    void SetBrakeLight(int32_t state);
    float GetSelfBrakingCoeff() const;
    // The local player's radio manager (un)subscribes to the vehicle's events of the list;
    // nothing without a local player or its radio.
    void PostRadioSubscriptions(int subscription, std::span<const int> watched) const;
    // AI motion.
    // The path point PathNum on the ground plane; false without one.
    bool GetCurrentPathPoint(CVector& point) const;
    void FollowPath(float dt, bool& disturbing);
    void DriveToDestination(float dt);
    void NoticeNearbyEnemies();
    void CheckProgress(float dt, const CVector& position);
    // The relation table counts the side an enemy of the vehicle's side; false without a table.
    bool IsHostileSide(int belong) const;
    // Avoidance (VehicleAvoidance.cpp).
    struct ProbeState;
    void PlaceProbeBox(BoxGeom* box, const CVector& from, const CVector& to, const CVector& heading) const;
    CVector SumAvoidance(BoxGeom* box, ProbeState& probe, CVector& target, bool& disturbing) const;
    CVector GetAvoidanceFromShape(const IntersectionShape& shape, BoxGeom* box, ProbeState& probe,
                                  CVector& target) const;
    // Physics switching (VehiclePhysicsSwitch.cpp): the local player's vehicle, null for none.
    static PhysicObj* FindPlayerVehicle();
    // Damage (VehicleDamage.cpp).
    // The multiplier of difficulty, ram and quad damage in single player.
    float GetDamageMultiplier(const Obj* carrier, const Obj* attacker) const;
    // Applies the split damage as the network mode says.
    void RouteDamage(const DamageInfo& damage, VehiclePart* part, const Obj* attacker, bool friendly, float health,
                     float durability, int networkMode);
    // The hit shown on the part: decal, breakable group and effects, with the durability share
    // when the part is damageable.
    void ShowHit(const DamageInfo& damage, VehiclePart& part, float durability) const;
    void TellLocalPlayerOfHit(const DamageInfo& damage, float health) const;
    void TryBulletPuncture(const DamageInfo& damage, Obj* attacker);
    void CountCriticalHit(float damageToHealth, ObjId damageSource, int attackerBelong);

    // Death (VehicleDeath.cpp).
    void CountKill();
    // The local player's own vehicle: the death script asked for in single player, and the
    // player's vehicle change announced.
    void TellOfPlayerDeath();
    // Regeneration, guns, the highlight and the engine sounds stopped.
    void StopAllActivity();
    void PressToGround();
    void ExplodeBurning();
    void ExplodeFlying();
    void ExplodeDecaying();
    void DecayByEnergy();
    // The smoke at the cabin's first critical spot of kind 2 and that spot in the world; without
    // such a spot no smoke, and the cabin node's place.
    CVector SmokeAtCriticalSpot(Cabin& cabin);
    // The wheel leaves the vehicle flying, fading and dead; the record is cleared.
    void BreakOffWheel(WheelInfo& info, float speed, bool burning);
    // The wheel goes with its blow effect; the record is cleared.
    void BlowOffWheel(WheelInfo& info);
    // Chest drop (VehicleChestDrop.cpp): single player only, a chest behind the wreck with money,
    // wares, guns or a gadget by the drop kind chosen for the local player's perks.
    void DropChest();
    // Behind the vehicle, raised by its height, thrown up at 2 to 7.
    void ThrowChest(Chest& chest);
    // The droppable guns by value, dearest first, from the first affordable on while the budget
    // lasts; the rest comes back.
    void FillGuns(Chest& chest, uint32_t& rest);
    // The drop gadget of that kind when it may be dropped and the rest pays for it.
    void FillGadget(Chest& chest, uint32_t& rest, bool weapon);

    // Pick-ups (VehicleGunPickups.cpp).
    bool RefillCargoGun(int prototypeId);
    void GiveBaseGun(int prototypeId, const CStr& slot);
    bool GiveSlotGun(int prototypeId, const CStr& slot, bool aux, float timeOut);
    // Into the cargo; a full cargo drops it in a chest beside the vehicle.
    void StoreInCargo(VehiclePart* part);

    // Trailer (VehicleTrailer.cpp): the hitch point in this vehicle's frame and the trailer's
    // own point; false with an error line without BASKET or the trailer's CHASSIS.
    bool FindHitchPoints(const Vehicle& trailer, CVector& hitch, CVector& load) const;
    void CreateTrailerJoint(const Vehicle& trailer);

    // Persistence (VehiclePersistence.cpp, VehicleRuntimeState.cpp).
    void LoadTrailer(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void SaveTrailer(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // Every runtime attribute in the file's order; the writer skips those whose condition is
    // false. The headlights stand in a flag of their own.
    void VisitRuntimeFields(VehicleRuntimeFields& fields, bool& headlights);
    void LoadGunPointed(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime);
    void SaveGunPointed(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) const;
    void LoadWheelRecords(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime);
    void SaveWheelRecords(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) const;

    // Network snapshots (VehicleNetUpdate.cpp).
    // The vehicle's parent is the local player.
    bool IsDrivenByLocalPlayer() const;
    // The received snapshots replayed the latency before the server's time; the consumed ones
    // dropped.
    void FollowServerStates(uint32_t serverTime);
    void ApplyNetWheels(const VehicleNetState* keys[3], float u);
    void ApplyNetGuns(const VehicleNetState& a, const VehicleNetState& b, float u);
    // The gun the snapshot names for the slot: the present one, a new one of the prototype in its
    // place, or none.
    Gun* SwapNetGun(const CStr& slot, int slotIndex, int prototypeId);

    // Parts (VehicleParts.cpp).
    void DressNewPart(VehiclePart& part, int skinBefore);
    void DetachOldPart(VehiclePart* old);
    void SetRegenerationRates(VehiclePart* part, float healthRate, float durabilityRate);
    void UpdateLockTime();
    void OnCabinChanged();
    void RecheckParts();
    void RecheckGadgets();
    void NotifyPartSet(const CStr& slot);
    // The child's parent becomes none without this vehicle's removal steps again.
    void ReleaseChild(Obj* child);

    mutable AI m_ai;
    Wheels m_wheels;
    Gadgets m_gadgets;
    float m_gadgetAntiMissileRadius = 0.0f;
    float m_driftCoeff = 1.0f;
    CVector m_size{0.0f, 0.0f, 0.0f};
    CVector m_cameraPoint{0.0f, 0.0f, 0.0f};
    bool m_isPlayerVehicle = false;
    bool m_isTrailer = false;
    ObjId m_trailerId = INVALID_ID;
    dJointID m_trailerJoint = nullptr;
    CVector m_trailerHitchPoint{0.0f, 0.0f, 0.0f};
    CVector m_trailerLoadPoint{0.0f, 0.0f, 0.0f};
    std::unique_ptr<IzvratRepository> m_repository;
    std::unique_ptr<GeomRepository> m_groundRepository;
    IntersectionSphere* m_takingSphere = nullptr;
    VehicleTaking m_taking;
    tkx::Vector<int32_t> m_lightStates{0, LIGHT_HEADLIGHTS_OFF};
    SgNode* m_engineHighSound = nullptr;
    SgNode* m_engineIdleSound = nullptr;
    SgNode* m_hornSound = nullptr;
    std::unique_ptr<VehicleGearbox> m_gearbox;
    float m_cameraHeight = -1.0f;
    float m_cameraMaxDist = 25.0f;
    bool m_hidden = false;
    VehicleDriving m_driving;
    VehicleMotion m_motion;
    std::unique_ptr<PathRequest> m_externalPath;
    BoxGeom* m_lookBox = nullptr;
    BoxGeom* m_targetBox = nullptr;
    std::unique_ptr<TimeWindowSampler> m_steerController;
    VehiclePlayerDuties m_playerDuties;
    VehicleDamage m_damage;
    VehicleCombat m_combat;
    Obj* m_childLeaving = nullptr;
    VehicleNetStates m_serverStates;
    VehicleNetStates m_serverLastStates;
    float m_rammingCoeff = 1.0f;
    int32_t m_geomObjContacts = 0;
};

}  // namespace ai
