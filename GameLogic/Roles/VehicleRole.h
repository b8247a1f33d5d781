// A vehicle role is the combat tactic that one computer-driven vehicle follows while it attacks
// one target: once a frame it decides where the vehicle drives and whether its guns fire. A role
// is a game object of its own, made from a role prototype (VehicleRolePrototypeInfo.h) by
// Vehicle::StartAttack, which gives it its vehicle, target and the target's team, all kept as
// object ids and looked up on use; the vehicle calls Update every frame and removes or keeps the
// role when the attack ends.
//
// VehicleRole is the abstract base of the role kinds. Its Update checks that the attack still
// makes sense: no vehicle, or one that is dead, removed or stored, does nothing; a target that is
// gone, stored or no longer an enemy ends the attack (the vehicle stops moving and its guns
// stop). Fire shoots in bursts at the target (Vehicle::FireInBursts). The saved state (the
// runtime element) is "VehicleId", "TargetPhysicObj" and "TargetTeam". Roles come from their
// prototypes only: creating one by class name or cloning one asserts and gives null.
#pragma once
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

class Vehicle;
class VehicleRolePrototypeInfo;

class VehicleRole : public Obj, public IVehicleRole {
public:
    using Obj::Update;

    explicit VehicleRole(const VehicleRolePrototypeInfo* prototype);
    ~VehicleRole() override = 0;

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // The role record of the object's prototype; null for an id out of range.
    const PrototypeInfo* GetPrototypeInfo() const override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // The frame's validity check: true while the attack goes on. Kinds call it first and stop
    // when it is false.
    bool Update(float dt) override;
    void SetTarget(Obj* target) override;
    void SetTargetTeam(Obj* team) override;
    // Bursts at the target; kinds that hold fire still call FireInBursts, so the guns keep aiming.
    virtual void Fire(Vehicle* vehicle, float dt);

    void SetVehicleId(ObjId id) override { m_vehicleId = id; }
    Obj* GetTarget() override;
    Obj* GetTargetTeam() override;
    Vehicle* GetVehicle() const;
    ObjId GetVehicleId() const { return m_vehicleId; }
    ObjId GetTargetId() const { return m_targetId; }
    ObjId GetTargetTeamId() const { return m_targetTeamId; }
    const VehicleRolePrototypeInfo* GetRolePrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // Asks the publisher, at once, to send the role its events of that id (GE_SUBSCRIBE).
    void PostSubscription(ObjId publisher, int eventId) const;

private:
    ObjId m_vehicleId = INVALID_ID;
    ObjId m_targetId = INVALID_ID;
    ObjId m_targetTeamId = INVALID_ID;
};

}  // namespace ai
