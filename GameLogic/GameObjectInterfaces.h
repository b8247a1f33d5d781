// What the game logic needs of game objects that later subsystems define: the player, the
// player's vehicle and the vehicle parts whose render data the render-request collector changes,
// and what a map passage asks of the vehicles it carries, of locations, of the controllers of
// escort vehicles and of dynamic quests, what the player reads of quests and treasure hunts, what
// a grid inventory tells the object that holds it, and what a vehicle asks of the gadgets in its
// cabin slots, and what a vehicle asks of its combat role, of the recollection of its positions
// and of the player's upgrade manager.
// Their classes implement these beside Obj; an object that does not is treated as having none of
// these operations.
#pragma once
#include "GameLogic/Objects/Base/ObjId.h"

class CStr;
class CVector;
struct CameraParams;

namespace ai {

class Obj;

class IPlayer {
public:
    // The game logic listed the player; in a network game the local player takes its custom skin.
    virtual void OnAddedToGame() = 0;
    // Null when the player is dead or its vehicle removed.
    virtual Obj* GetVehicle() = 0;
    virtual void SetControlInput(const CameraParams& camera) = 0;
    // The fire button of one of the player's weapon groups.
    virtual void SetFireButton(int group, bool pressed) = 0;
    // Rebuilds the info cone from the camera; render-data step only.
    virtual void RefreshInfoCone() = 0;
    // The object the compass points to.
    virtual void SetCompassDestination(int objectId) = 0;

protected:
    ~IPlayer() = default;
};

class IVehicleControls {
public:
    // Every driving flag off (hand brake and the others).
    virtual void ClearControlFlags() = 0;
    virtual void SetHeadlights(bool on) = 0;

protected:
    ~IVehicleControls() = default;
};

class IVehiclePartRenderData {
public:
    virtual void PlaceDecal(const CVector& point1, const CVector& point2, const CVector& point3, int meshGroup,
                            int decalKind) = 0;
    virtual void UpdateMeshGroup(int value1, int value2) = 0;

protected:
    ~IVehiclePartRenderData() = default;
};

// A vehicle as a map passage moves it.
class IPassingVehicle {
public:
    virtual void SetGodMode(bool on) = 0;
    // On the ground under the point, aligned to the ground normal.
    virtual void SetGamePositionOnGround(const CVector& point) = 0;
    // The body and the wheels move forward at the speed; no turning.
    virtual void SetCustomLinearVelocity(float speed) = 0;
    // The flag of the vehicle's prototype that the pass-map test reads.
    virtual int GetPassMapFlag() const = 0;

protected:
    ~IPassingVehicle() = default;
};

// The formation of a team, read by its member vehicles (the team is their parent).
class IFormation {
public:
    // The formation's current path index lies inside its path.
    virtual bool IsMovingAlongPath() const = 0;
    virtual CVector GetDirection() const = 0;

protected:
    ~IFormation() = default;
};

// A team as its member vehicles see it; null while it has no formation.
class IFormationOwner {
public:
    virtual const IFormation* GetFormation() const = 0;

protected:
    ~IFormationOwner() = default;
};

// A location, the zone a passage arrives at.
class ILocation {
public:
    // The object its ExitLocation names; null when it names none.
    virtual Obj* GetPassageLocation() = 0;

protected:
    ~ILocation() = default;
};

// An NPCMotionController: the AI that drives an escort vehicle.
class IMotionController {
public:
    // Null when it controls none.
    virtual Obj* GetVehicleUnderControl() = 0;

protected:
    ~IMotionController() = default;
};

// A DynamicQuest.
class IDynamicQuest {
public:
    // A quest being processed becomes forgotten; the quest object is removed.
    virtual void Abandon() = 0;
    // Seconds allowed for the quest; -1 for none.
    virtual float GetTimeLimit() const = 0;

protected:
    ~IDynamicQuest() = default;
};

// A DynamicQuestTreasure, as the player's treasure detector reads it.
class ITreasureQuest {
public:
    // 1 while the hunt is in progress.
    virtual int GetQuestState() const = 0;
    // The Location that holds the treasure.
    virtual ObjId GetTargetId() const = 0;

protected:
    ~ITreasureQuest() = default;
};

// The gauges of a vehicle: what the game shows of its engine.
class IVehicleGauges {
public:
    virtual float GetFuel() const = 0;
    virtual float GetEngineRpm() const = 0;
    virtual int GetGear() const = 0;

protected:
    ~IVehicleGauges() = default;
};

// The holder of a grid inventory (a complex physical object), told after every change of the
// inventory's contents.
class IRepositoryOwner {
public:
    // Recomputes the body's mass from the parts and the cargo.
    virtual void UpdateMass() = 0;

protected:
    ~IRepositoryOwner() = default;
};

// A gadget: a cabin-slot item whose modifications act on the parts of the vehicle that holds it.
class IGadget {
public:
    // The cabin slot it sits in, -1 for none.
    virtual int GetSlot() const = 0;
    // Its prototype's resource type, -1 without a prototype.
    virtual int GetGadgetResourceType() const = 0;
    // Its modifications put on the part, or taken off.
    virtual void ApplyToPart(Obj* part, bool apply) = 0;
    // Its modifications put on the vehicle and its parts as it joins it.
    virtual void AddToVehicle(Obj* vehicle) = 0;
    // Its modifications taken off the vehicle as it leaves it.
    virtual void RemoveFromVehicle(Obj* vehicle) = 0;

protected:
    ~IGadget() = default;
};

// The role that steers a vehicle's attack: the vehicle starts it with its target and the target's
// team (either may be null), asks it for them again and updates it every frame.
class IVehicleRole {
public:
    // The frame's step of the attack; false once the attack is over.
    virtual bool Update(float dt) = 0;
    virtual void SetVehicleId(ObjId vehicle) = 0;
    virtual void SetTarget(Obj* target) = 0;
    virtual void SetTargetTeam(Obj* team) = 0;
    virtual Obj* GetTarget() = 0;
    virtual Obj* GetTargetTeam() = 0;

protected:
    ~IVehicleRole() = default;
};

// The recent positions of the player's vehicle, at which enemies aim.
class IVehicleRecollection {
public:
    // Starts remembering the vehicle afresh.
    virtual void Attach(Obj* vehicle) = 0;
    virtual CVector GetPositionAt(float secondsAgo) = 0;

protected:
    ~IVehicleRecollection() = default;
};

// The player's upgrade manager, whose prototype names the slots of the main gun and the aux gun.
class IUpgradeSlots {
public:
    virtual CStr GetMainGunSlot() const = 0;
    virtual CStr GetAuxGunSlot() const = 0;

protected:
    ~IUpgradeSlots() = default;
};

IPlayer* AsPlayer(Obj* obj);
IUpgradeSlots* AsUpgradeSlots(Obj* obj);
IVehicleRole* AsVehicleRole(Obj* obj);
IVehicleRecollection* AsVehicleRecollection(Obj* obj);
IPassingVehicle* AsPassingVehicle(Obj* obj);
ILocation* AsLocation(Obj* obj);
IMotionController* AsMotionController(Obj* obj);
IDynamicQuest* AsDynamicQuest(Obj* obj);
const ITreasureQuest* AsTreasureQuest(const Obj* obj);
IVehicleControls* AsVehicleControls(Obj* obj);
IVehiclePartRenderData* AsVehiclePart(Obj* obj);
IVehicleGauges* AsVehicleGauges(Obj* obj);
IRepositoryOwner* AsRepositoryOwner(Obj* obj);
IGadget* AsGadget(Obj* obj);

}  // namespace ai
