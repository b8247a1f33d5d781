// A team is an AI-driven group of vehicles that moves and fights as one: its vehicles are its
// children, a formation (Formations/Formation.h, made from the prototype the team's prototype
// names) carries them along the team's route, and the team's own AI state machine, run by the
// decision matrix of its prototype, turns the commands 1 (move: to a point, or along the path
// already prepared), 2 (attack an id-typed target) and 3 (stop) into searches on the navigation
// map, movement in formation and attack orders. The team thinks at most every 0.3 s; path
// searches of all teams share the frame's search budget (PathRequest.h). Attacks are handed to
// the vehicles' roles (Vehicle::StartAttack): against a team, vehicle k attacks the target team's
// vehicle k mod n.
//
// A team without vehicles removes itself when RemoveWhenChildrenDead (property 15) is set, and
// otherwise leaves the updating list until vehicles join again. Members are kept by id in joining
// order, each knowing its place (Vehicle::SetFormationIndex); every way a vehicle leaves the
// world passes RemoveChild, which takes it out of the team and the formation.
//
// Saved: the runtime flag "Frozen", the AI ("AI", while the team has a path or attacks), the
// path ("Path") and the formation ("Formation"). Objects come only from their prototype.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/Ai/AI.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjServices.h"

#include <memory>

namespace ai {

class Formation;
class IAIFunctionRegistry;
class PathRequest;
class PhysicObj;
class PropertyRegistry;
class TeamPrototypeInfo;
class Vehicle;

class Team : public Obj, public IFormationOwner {
public:
    // 50 km/h, given to every vehicle that joins.
    static constexpr float kCruisingSpeed = 13.8889f;
    static constexpr float kThinkInterval = 0.3f;
    static constexpr int kRemoveWhenChildrenDeadId = 15;

    explicit Team(const TeamPrototypeInfo* prototype);
    // The route is detached from the formation before it goes.
    ~Team() override;

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    bool ProcessEvent(const GameEvent& event) override;
    AI* GetAI() const override { return &m_ai; }
    // Obj's, then the vehicles and the formation.
    void Remove() override;
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // Nothing while frozen; a think when dt is at least 1 ms.
    void Update(float dt, int updateKind) override;
    // Vehicles only: see the class comment.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool RemoveChild(Obj* child) override;
    // Makes the formation.
    void OnCreate() override;
    void Build() override;
    void PostBuild() override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    bool IsSameAsPrototype() const override;
    // The formation's slot circles.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    virtual void Think(float dt);
    virtual void OnNoticeEnemy(ObjId enemy);
    virtual void AttackObject(ObjId target);
    // Nothing in Team.
    virtual void OnPathFailed() {}

    // AI command 1 to the point.
    void SetDestination(const CVector& destination);
    void HoldFire(int milliseconds);
    // The named external path as the route: see Team.cpp.
    void SetExternalPathByName(const CStr& name);
    // Every vehicle stops where it is; the route goes, and with it the external path; AI command 3.
    void Stop();
    // Frozen vehicles are taken off the updating list, and put back when thawed.
    void SetFrozen(bool frozen);
    bool IsFrozen() const { return m_frozen; }
    void RemoveAllVehicles();
    void SetRemoveWhenChildrenDead(bool remove) { m_removeWhenChildrenDead = remove; }
    bool GetRemoveWhenChildrenDead() const { return m_removeWhenChildrenDead; }
    // Cleared: the team keeps updating while it has no vehicle.
    void SetPauseWhenEmpty(bool pause) { m_pauseWhenEmpty = pause; }
    // The smallest distance from a vehicle to the object; 1e10 without vehicles, and for no
    // object after an error line.
    float GetDistToPhysicObj(const PhysicObj* object) const;
    // The mean position of the vehicles; the zero vector without vehicles.
    CVector GetCenter() const;
    int GetNumVehicles() const { return int(m_vehicles.size()); }
    // Null for an index outside the vehicles.
    Vehicle* GetVehicle(int index) const;
    Formation* GetFormationObject() const;
    const IFormation* GetFormation() const override;
    const IAttackSidePlanner::AttackSides& GetAttackSides() const { return m_attackSides; }
    const PathRequest* GetPath() const { return m_path.get(); }
    bool IsMovingAlongExternalPath() const { return m_movingAlongExternalPath; }

    // Every infection team, and every team of a vehicle that is an enemy of the local player, is
    // released (show) or frozen.
    static void ShowHostileTeams(bool show);

    // The team's property name and its sixteen AI functions.
    static void RegisterAIFunctions(IAIFunctionRegistry* registry);
    static PropertyRegistry& GetTeamPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    friend struct TeamAIFunctions;

    const TeamPrototypeInfo& Prototype() const;
    tkx::Vector<Vehicle*> Vehicles() const;
    void CreateFormation();
    // The smallest cruising speed of the vehicles, at most 100, as the formation's speed.
    void SetFormationSpeed();
    void RenumberVehicles();
    void PauseIfEmpty();
    void DropPath();
    void DropRoles();
    void AttackTarget(ObjId target);
    void ReissueAttackOrder();
    bool IsAttacking() const;
    // The mean position of the vehicles' role targets; false when none has a target.
    bool GetTargetsCenter(CVector& center) const;
    // The formation at the position of the middle vehicle.
    void PlaceFormationAtMiddleVehicle();

    bool m_removeWhenChildrenDead = true;
    bool m_pauseWhenEmpty = true;
    mutable AI m_ai;
    tkx::Vector<ObjId> m_vehicles;
    float m_cruisingSpeed = kCruisingSpeed;
    ObjId m_formation = INVALID_ID;
    std::unique_ptr<PathRequest> m_path;
    IAttackSidePlanner::AttackSides m_attackSides;
    bool m_attackOrderPending = false;
    bool m_frozen = false;
    bool m_gatherPending = false;
    bool m_movingAlongExternalPath = false;
};

}  // namespace ai
