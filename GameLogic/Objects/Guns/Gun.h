// A Gun is the abstract base of every weapon part: a vehicle part in a gun slot of a multi-part
// object (ComplexPhysicObj.h) that turns as a whole about its up axis (the turret yaw), carries a
// barrel node that pitches about its X axis, fires shells from the barrel model's fire load
// points in turn, and keeps a charge of shells that it recharges, with or without a pool of
// spare shells. Its figures come from its prototype (GunPrototypeInfo.h); properties, modifiers
// and affixes change the gun's own copies: Damage (29), FiringRate (30), FiringRange (31),
// ChargeSize (35), ReChargingTime (36) and ShellsInPool (37), in front of the part's.
//
// The launcher classes make the shells of one shot (Fire); the gun decides when a shot happens
// (GunFiring.cpp): SetFiring, called every frame while the trigger is held, shoots whenever the
// charge holds a shot, the interval of 60 / firing rate seconds has passed, the turret is within
// its stops and the part is not destroyed. Each shot moves to the next barrel and pushes the
// owner's body back. An emptied charge recharges over RechargingTime plus
// ReChargingTimePerShell a shell loaded; the fire and idle actions of the part's node follow the
// shots.
//
// Aiming (GunAiming.cpp) turns the turret and the barrel toward a point by at most the turning
// speed x dt each, the turret within the stops its mount gives (relative to the mount's middle,
// the yaw offset; more than a full circle turns freely, the short way) and the barrel within
// its pitch stops. Yaws are turns about the owner's up axis in the owner's frame, a positive one
// taking +Z toward +X. The line-of-fire queries (GunLineOfFire.cpp) trace the live world's rays.
//
// As data (GunData.cpp): the properties, the runtime state of saved games, the value with the
// ammunition and the barrel's skin. Script methods (GunScriptMethods.h) read and set the charge.
// Objects come from the launchers' prototypes only.
//
// In a network game (GunShellRequests.cpp) the server makes the shells of the launchers that
// ask for them (rockets, mortar shells, plasma bunches): a client's launcher on the local
// player's vehicle makes its own shell for the picture and asks the server for it; the server's
// copy of that gun fires the shells its client asked for, from the client's start, as soon as
// its own interval and charge allow, and its trigger makes none.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/PhysicBodies/PartKinds.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <deque>
#include <optional>

class SgNode;

namespace ai {

class GunPrototypeInfo;
class Shell;
class Vehicle;

// A client's request for a shell of the gun: where it starts and where it flies.
struct NetShellRequest {
    CVector position;
    CVector direction;
};

// The gun's charge: the gun may fire while shells remain, or it is recharging.
enum ChargeState : int32_t {
    CS_CHARGED = 0,
    CS_RECHARGING = 1,
};

class Gun : public VehiclePart, public IGunMount {
public:
    using ObjIds = tkx::Vector<ObjId>;
    // Guns of more shots a minute fire fast: their fire action loops.
    static constexpr float kFastFiringRate = 299.9f;
    // The actions of the part's and the barrel's nodes.
    static constexpr int kIdleAction = 0;
    static constexpr int kFireAction = 2;

    explicit Gun(const GunPrototypeInfo* prototype);
    ~Gun() override = 0;

    // Turns one step toward the point (ComputeAimAngles, then SetAngles).
    virtual void AimAt(const CVector& point, float dt);
    // Whether the sine of the angle between the fire direction and the point, seen from the
    // barrel, is below the tolerance.
    virtual bool IsAimedAt(const CVector& point, float tolerance) const;
    // The trigger: on only while CanFire; a shot when Shoot makes one. Whether a shot was made.
    virtual bool SetFiring(bool on);
    virtual float GetDamageIfCanHit(const CVector& point, ObjIds excluded) const;
    // The damage of one whole shot.
    virtual float GetDamage() const { return m_damage; }
    // Within the firing range of the fire point, and nothing of the world but the excluded
    // objects, the gun and its parents before the point.
    virtual bool CanHitPoint(const CVector& point, ObjIds excluded) const;
    virtual bool CanHitPointFrom(const CVector& start, const CVector& point, ObjIds excluded) const;
    virtual float GetDamageIfCanHitFrom(const CVector& start, const CVector& point, ObjIds excluded) const;
    virtual float GetDamagePerShell() const { return m_damage; }
    // A turret of more than a full circle, or the last aim's yaw within 0.1 of the stops.
    virtual bool IsWithinStopAngles() const;
    // Charged with a shell left, within the stops unless the prototype ignores them, and the
    // part (a compound's parts together) not destroyed.
    virtual bool CanFire() const;
    // The owner's body pushed back from the current barrel.
    virtual void ApplyRecoil();
    // Launches the shells of one shot.
    virtual void Fire() = 0;
    // A launcher that drives its node's actions itself.
    virtual bool ControlsFiringAnimation() const { return false; }
    virtual bool IsFiringAnimationOn() const { return false; }
    virtual unsigned GetShellsPerShot() const { return 1; }
    // The barrel node under the part's node at the model's LP_GUN (not for a part without a node
    // or model), named after the part's node with "Brl"; a barrel that cannot pitch lends the
    // part the barrel model's shapes.
    virtual void CreateBarrels();

    // Event GE_CINEMATIC_ENTER_FADE_IN (from the local player, subscribed at Build) stops the
    // fire animation and the trigger.
    bool ProcessEvent(const GameEvent& event) override;
    // The part's, then the barrel node is forgotten: the scene is made again.
    void PassToAnotherMap() override;
    // The part's update, then, for a step of 1 ms or more, the interval, the fire animation, the
    // recharge and a requested shell.
    void Update(float dt, int updateKind) override;
    // Off the update list the trigger is released and the last shot long ago.
    void RemoveFromUpdateList() override;
    // Subscribes the gun to the local player's cinematic fade from the next frame.
    void Build() override;
    // The part's, the barrels, and a saved game's turret and barrel angles.
    void PostBuild() override;
    // The part's value, and the ammunition's (charge and pool at the shell prototype's price)
    // for a gun that charges from a limited pool.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    // The charge and pool at the shell prototype's price times the coefficient; 0 for a gun
    // without charging, without a pool limit or without a shell prototype.
    int GetAmmunitionValue(float priceCoeff) const;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The barrel takes the part's skin: unforced, within the barrel model's skins but its last.
    void SetSkin(int skin, bool force) override;
    void SetLastSkin() override;

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // The mount's range about its middle: low clamped to [-3.1425927, 0], high to [0, 3.1425927].
    void SetStopAngles(float low, float high) override;
    // The mount's middle is the gun's yaw offset.
    void SetTurnOffset(float offset) override { SetYawOffset(offset); }

    // Firing (GunFiring.cpp).
    // A shot when the interval has passed and the charge holds one; the charge recharges when
    // the shot leaves less than a shot.
    bool Shoot();
    void StartRecharge();
    // A recharge when shells are to be loaded and none runs.
    void RechargeIfNeeded();
    float GetRechargeDuration() const;
    // The shells that fill the charge, no more than the pool holds when it is limited.
    uint32_t GetShellsToLoad() const;
    // Full charge and full pool.
    void Refill();
    // A new object of the shell prototype, of no side and no parent; null when the prototype is
    // -1, and an object of another kind is removed with an error line.
    Obj* CreateShellObject(const tkx::Class* kind) const;
    // CreateShellObject's shell, given this gun.
    Shell* CreateShell(const tkx::Class* kind) const;
    // Durability (the compound part's, for a sub-gun) rounded above 0.
    bool IsOperational() const;
    // The statistics of the shots of the player's vehicle (the first vehicle among the gun and
    // its parents, Vehicle::IsPlayerVehicle): "ShellsEmitted", "FavoriteGun" and the "HitRatio"
    // denominator. Launchers count each shot once, before making its shells.
    void CountShot() const;
    // The first vehicle among the gun and its parents; null when it is on none.
    Vehicle* GetCarryingVehicle() const;
    void StopFiringAnimation();

    // Shells made by the server (GunShellRequests.cpp).
    // The queue keeps the newest requests.
    static constexpr size_t kMaxShellRequests = 8;
    // A launcher whose shells the server makes.
    virtual bool AsksServerForShells() const { return false; }
    // A server's copy of a launcher that asks, in a slot of the vehicle of a client's player.
    bool ShootsOnRequests() const;
    void QueueShellRequest(const NetShellRequest& request);
    const std::deque<NetShellRequest, tkx::KernelAllocator<NetShellRequest>>& GetShellRequests() const
    {
        return m_shellRequests;
    }

    // Aiming and fire geometry (GunAiming.cpp).
    // The next turret yaw and barrel pitch toward the point, not applied; the yaw toward the
    // point becomes the aim yaw.
    void ComputeAimAngles(const CVector& point, float dt, float& yaw, float& pitch);
    // The turret's yaw and the barrel node's turn about X (0 without a barrel).
    void SetAngles(float yaw, float pitch);
    void GetAngles(float& yaw, float& pitch) const;
    bool IsDirectionWithinPitchLimits(const CVector& direction) const;
    // The barrel's fire load point in the world.
    CMatrix GetFireMatrix(int barrel) const;
    CVector GetFirePoint() const;
    CVector GetFireDirection() const;
    CVector GetBarrelPosition() const;
    // A green debug line from the barrel 5 along the fire direction (the overlay's ai_guns_debug).
    void DrawFireDirection() const;

    // Line of fire (GunLineOfFire.cpp).
    // Whether the first thing along the fire direction within the firing range is the target
    // (a wheel counts as its vehicle).
    bool IsTargetInLineOfFire(ObjId targetId) const;
    // Whether the first thing from start along delta, the excluded objects left out, lies at or
    // behind the point.
    bool IsLineOfFireClear(const CVector& start, const CVector& delta, const CVector& point,
                           const ObjIds& excluded) const;

    SgNode* GetBarrelNode() const { return m_barrelNode; }
    void GetStopAngles(float& low, float& high) const
    {
        low = m_lowStop;
        high = m_highStop;
    }
    float GetYawOffset() const { return m_yawOffset; }
    void SetYawOffset(float offset) { m_yawOffset = offset; }
    ObjId GetTargetId() const { return m_targetId; }
    void SetTargetId(ObjId id) { m_targetId = id; }
    int GetDamageType() const { return m_damageType; }
    float GetFiringRate() const { return m_firingRate; }
    float GetFiringRange() const { return m_firingRange; }
    float GetTurningSpeed() const { return m_turningSpeed; }
    int GetShellPrototypeId() const { return m_shellPrototypeId; }
    bool IsFastFiring() const;
    bool IsFiring() const { return m_isFiring; }
    uint32_t GetShellsInCurrentCharge() const { return m_shellsInCurrentCharge; }
    // At most the charge size (compared as unsigned).
    void SetShellsInCurrentCharge(uint32_t shells);
    uint32_t GetShellsInPool() const { return m_shellsInPool; }
    void SetShellsInPool(uint32_t shells) { m_shellsInPool = shells; }
    uint32_t GetChargeSize() const { return m_chargeSize; }
    uint32_t GetShellsPoolSize() const;
    bool IsWithCharging() const;
    bool IsWithShellsPoolLimit() const;
    int GetChargeState() const { return m_chargeState; }
    // The state alone: no recharge starts or ends.
    void SetChargeState(int state) { m_chargeState = state; }
    float GetRechargeTime() const { return m_currentRechargingTime; }
    int GetCurrentBarrel() const { return m_currentBarrel; }
    int GetNumBarrels() const;
    float GetAimYaw() const { return m_aimYaw; }
    float GetTimeSinceLastShot() const { return m_timeSinceLastShot; }
    void SetTimeSinceLastShot(float time) { m_timeSinceLastShot = time; }
    void SetCurrentBarrel(int barrel) { m_currentBarrel = barrel; }
    int GetBarrelSkin() const { return m_barrelSkin; }
    void SetBarrelSkin(int skin);
    const GunPrototypeInfo* GetGunPrototype() const;

    // The property names Damage, FiringRate, FiringRange, ChargeSize, ReChargingTime and
    // ShellsInPool.
    static void RegisterProperties();
    static PropertyRegistry& GetGunPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // A turret of more than a full circle, or the last aim's yaw within the margin of the stops.
    bool IsWithinStopsBy(float margin) const;
    // The trigger's flag alone, for launchers that shoot in their own way.
    void SetFiringFlag(bool on) { m_isFiring = on; }
    // The barrel node went with the part's node.
    void OnNodeReleased() override { m_barrelNode = nullptr; }
    // Where the shell of the shot being fired starts and flies: the request being fired, else
    // the barrel's fire point and fire direction.
    void GetShotStart(CVector& point, CVector& direction) const;
    // A client sends the shell of the local player's vehicle to the server.
    void AskServerForShell(const Shell& shell) const;

private:
    // The oldest request becomes a shot once the interval has passed, with the gun charged and
    // operational.
    void ShootRequestedShell();
    void UpdateFiringAnimation();
    void FinishRecharge();
    float GetFiringInterval() const;
    // The barrel node's world matrix from its pose under the part's node and the part's pose;
    // the part's alone without a barrel node.
    CMatrix GetBarrelWorldMatrix() const;
    // The barrel's collision shapes joined to the part's, at the pose of LP_GUN.
    void MergeBarrelShapes(const CMatrix& mount);
    void ApplyBarrelSkin();
    CVector ToOwnerFrame(const CVector& direction) const;

    float m_lowStop = 0.0f;
    float m_highStop = 0.0f;
    float m_pitchLowStop;
    float m_pitchHighStop;
    ObjId m_targetId = INVALID_ID;
    float m_damage;
    int32_t m_currentBarrel = 0;
    // The yaw of the last aim relative to the mount's middle; beyond every stop before the first.
    float m_aimYaw = 1000000.0f;
    float m_timeSinceLastShot = 1000.0f;
    bool m_isFiring = false;
    int32_t m_shellPrototypeId;
    int32_t m_damageType;
    float m_firingRate;
    float m_firingRange;
    float m_recoilForce;
    float m_turningSpeed;
    uint32_t m_chargeSize;
    float m_rechargingTime;
    float m_rechargingTimePerShell;
    uint32_t m_shellsInPool;
    int32_t m_chargeState = CS_CHARGED;
    float m_currentRechargingTime = 0.0f;
    uint32_t m_shellsInCurrentCharge;
    // A child of the part's node, which owns it.
    SgNode* m_barrelNode = nullptr;
    bool m_wasShot = false;
    bool m_justShot = false;
    float m_yawOffset = 0.0f;
    // GunAlpha and GunBeta of a saved game, applied once the barrel is made.
    float m_savedYaw = 0.0f;
    float m_savedPitch = 0.0f;
    int32_t m_barrelSkin = 0;
    std::deque<NetShellRequest, tkx::KernelAllocator<NetShellRequest>> m_shellRequests;
    // The request of the shot being fired.
    std::optional<NetShellRequest> m_firedRequest;
};

}  // namespace ai
