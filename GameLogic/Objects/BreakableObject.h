// A BreakableObject is scenery that can be knocked over or destroyed: fences, poles, crates,
// explosive barrels, mushroom bumpers. It stands as a static box on the ground until a vehicle
// hits it hard enough, a blast wave or a script breaks it (state 1) or destroys it (state 2). A
// destroyable object is then replaced by its debris model (CreateBrokenModel, PhysicHelpers.h),
// thrown from the impact point when it has one, and may leave its blast wave; a non-destroyable
// one becomes a loose body pinned to the ground by a universal joint, topples and fades on its
// dead timer. Breaking releases the ropes tied to it and removes its light children; while it
// stands, its light children move and turn with it.
//
// The contacts of vehicle parts, wheels and shells with it are BreakableObjectContact
// (Colliders/BreakableObjectContact.h); blast waves read and set the impact fields through the
// accessors below. As data (BreakableObjectData.cpp): the property SittingOnGround (68), the
// runtime keys CanChangeState, State and the tied ropes, and the script methods.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

#include <ode/common.h>

#include <cstdint>
#include <set>

namespace ai {

class BreakableObjectPrototypeInfo;
class IBlastWave;

enum BreakableState : int32_t {
    BS_STANDING = 0,
    BS_BROKEN = 1,
    BS_DESTROYED = 2,
};

class BreakableObject : public SimplePhysicObj, public IRestingObject {
public:
    // Static scenery: deactivated, its transform geoms kept from other static objects.
    explicit BreakableObject(const BreakableObjectPrototypeInfo* prototype);
    ~BreakableObject() override;

    // Light objects besides what the base accepts; a light child gets the object as its parent.
    bool CanAddChild(const tkx::Class* cl) const override;
    bool AddChild(Obj* child) override;
    bool RemoveChild(Obj* child) override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // Placed, then a warning when it floats or sinks more than 0.5 from the terrain; the light
    // children move along.
    void SetPosition(const CVector& position) override;
    // The light children turn along about the object.
    void SetRotation(const Quaternion& rotation) override;
    // While it stands still and sits on the ground, the point is put on the ground under it.
    void _SetPosition(const CVector& position) override;
    // The base's, then a state change asked for during a collision pass.
    void ApplyPendingChanges() override;
    // The base's, then the centre of mass in the middle of the box.
    void UpdateBodyMass() override;
    // Asleep and unpinned once slow enough while its physics runs.
    void CheckRest() override;

    // The state machine: 1 breaks, 2 destroys; nothing when the state stays or is frozen. Asked
    // for during a collision pass (which must not make or destroy geoms and spaces), the change
    // waits for the pending-changes pass that follows it; the first change asked for holds.
    void SetState(int state);
    bool IsStateChangePending() const { return m_stateChangePending; }
    int GetBreakableState() const { return m_state; }
    void SetCanChangeState(bool canChange) { m_canChangeState = canChange; }
    bool GetCanChangeState() const { return m_canChangeState; }
    // Off: the object is lifted back to the height it was asked for.
    void SetPositioningOnGround(bool onGround);
    bool IsPositioningOnGround() const { return m_positioningOnGround; }
    void AddRopeId(ObjId id) { m_ropeIds.insert(id); }
    const std::set<ObjId>& GetRopeIds() const { return m_ropeIds; }
    // A new object of the prototype's BlastWave at the object's place, sourced by the object
    // (null without one).
    Obj* SpawnBlastWave();
    // The object's position with the first box's offset turned by its rotation: the box's middle.
    CVector GetEffectPoint() const;

    bool IsDestroyable() const { return m_destroyable; }
    bool GivesBonus() const;
    bool TriggersOnVehicle() const { return m_triggersOnVehicle; }
    bool HasBlastWave() const;
    float GetCriticalHitEnergy() const { return m_criticalHitEnergy; }
    void DecreaseCriticalHitEnergy(float amount) { m_criticalHitEnergy -= amount; }
    bool IsAccumulatingHitEnergy() const { return m_accumulatesHitEnergy; }
    uint16_t GetEffectType() const { return m_effectTypeId; }
    int16_t GetDestroyEffectType() const { return int16_t(m_destroyEffectTypeId); }
    void SetDestroyEffectName(const CStr& name) { m_destroyEffectName = name; }
    // The impact that throws the debris: the blast-hit mark, its point and energy.
    void SetBlastHit(bool hit) { m_hasImpact = hit; }
    void SetBlastHitPoint(const CVector& point) { m_impactPoint = point; }
    void SetBlastHitEnergy(float energy) { m_impactForce = energy; }
    void SetImpactPoint(const CVector& point) { m_impactPoint = point; }
    bool HasImpact() const { return m_hasImpact; }
    const CVector& GetImpactPoint() const { return m_impactPoint; }
    float GetImpactForce() const { return m_impactForce; }
    dJointID GetFixJoint() const { return m_fixJoint; }
    float GetGroundOffset() const { return m_groundOffset; }

    // The property name SittingOnGround.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BreakableObjectPrototypeInfo* GetBreakablePrototype() const;
    // The landscape's and the statics' height under the point, the object itself out of the way.
    CVector GroundUnder(const CVector& point);
    void Break();
    void Destroy();
    // The debris of the model, thrown from the impact when there is one.
    void LeaveDebris(const CStr& model);
    void PlayBreakEffect() const;
    void CreateFixJoint(const CVector& anchor);
    void DestroyFixJoint();
    void ReleaseRopes(bool keepTied);
    void RemoveLightChildren();

    bool m_canChangeState = true;
    bool m_destroyable = false;
    float m_criticalHitEnergy = 0.0f;
    int32_t m_state = BS_STANDING;
    bool m_stateChangePending = false;
    int32_t m_pendingState = BS_STANDING;
    bool m_accumulatesHitEnergy = false;
    bool m_triggersOnVehicle = false;
    uint16_t m_effectTypeId = 0;
    uint16_t m_destroyEffectTypeId = 0;
    dJointID m_fixJoint = nullptr;
    CStr m_destroyEffectName;
    CVector m_impactPoint {0.0f, 0.0f, 0.0f};
    float m_impactForce = 0.0f;
    bool m_hasImpact = false;
    bool m_positioningOnGround = true;
    float m_groundOffset = 0.0f;
    std::set<ObjId> m_ropeIds;
};

}  // namespace ai
