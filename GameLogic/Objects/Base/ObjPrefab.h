// An ObjPrefab is a group of game objects placed around one anchor: a new prefab creates one
// object per info of its prototype (ObjPrefabPrototypeInfo.h), named after itself "_Child1",
// "_Child2" ..., placed and turned relative to itself, and adopts them; moving or turning the
// prefab carries its physical members along, and removing it removes them. The anchor is a
// simple object that stands on the terrain, its body stopped and its collision off.
//
// Vehicles of the group belong to the prefab's own AI team, an object of the prototype
// "settlementTeam" named after the prefab "_Team", which the prefab makes for itself (or adopts
// when restored). While the prefab has no team its vehicles stay its children and wait for one:
// a team adopted later takes them at the next Build. The team is any object of a class named
// "Team"; its vehicles are its children.
//
// A restored prefab (level file, saved game) creates nothing: its saved children come back
// through AddChild and Build makes the team it lacks.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class ObjPrefabPrototypeInfo;

class ObjPrefab : public SimplePhysicObj {
public:
    explicit ObjPrefab(const ObjPrefabPrototypeInfo* prototype);
    ~ObjPrefab() override;

    // SimplePhysicObj's, then every member and the team (with its vehicles).
    void Remove() override;
    using SimplePhysicObj::AddChild;
    using SimplePhysicObj::RemoveChild;
    // A vehicle goes to the team; a team becomes the prefab's; anything else is a member.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class*) const override { return true; }
    // Drops a member, or the prefab's own team; true when something was dropped.
    bool RemoveChild(Obj* child) override;
    // The team and the members of the prototype's infos.
    void OnCreate() override;
    // SimplePhysicObj's, then, unless the prefab is removed, the team made when there is none and
    // the waiting vehicles handed to it.
    void Build() override;
    // Onto the terrain; the members (and the team's vehicles, back on the ground) move by the
    // prefab's actual displacement.
    void SetPosition(const CVector& position) override;
    // The members and the team's vehicles turn about the prefab by the change of its rotation.
    void SetRotation(const Quaternion& rotation) override;
    // The point with its height replaced by the terrain's under it.
    void _SetPosition(const CVector& position) override;

    // A team of "settlementTeam" named after the prefab, adopted as its child.
    void CreateTeam();
    // To the team; without a team the vehicle stays the prefab's child and waits for one.
    void AddVehicleToTeam(Obj* vehicle);

    Obj* GetTeam() const { return m_team; }
    const tkx::Set<Obj*>& GetPhysicMembers() const { return m_physicMembers; }
    const tkx::Set<Obj*>& GetOtherMembers() const { return m_otherMembers; }
    const tkx::Vector<ObjId>& GetPendingVehicles() const { return m_pendingVehicles; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const ObjPrefabPrototypeInfo* GetPrefabPrototype() const;
    void CreateMember(int number, const struct ObjInfo& info);
    // Makes the team when there is none; logs when it cannot be made.
    bool EnsureTeam();
    void HandPendingVehiclesToTeam();
    // The team's vehicles: its children of class Vehicle.
    tkx::Vector<PhysicObj*> GetTeamVehicles() const;

    tkx::Set<Obj*> m_physicMembers;
    tkx::Set<Obj*> m_otherMembers;
    Obj* m_team = nullptr;
    tkx::Vector<ObjId> m_pendingVehicles;
};

}  // namespace ai
