// A CompositeObj is the debris a destroyed object leaves: every collision volume of its "broken"
// model becomes a loose member (a GeomObj of the prototype "Member") that drives the skeleton
// node of its volume, so the skinned meshes follow the pieces. Members never collide with one
// another; each one is put to rest on its own once it has been slow for a few frames, and the
// dead timer fades the node and its children out and removes the object with its members.
//
// CreateBrokenModel (PhysicHelpers.h) makes one from the prototype "BrokenModel": CreateFromModel
// builds the members in the secondary space, ApplyPendingChanges (queued by the creator) moves
// them into the main space, StartDeadTimer starts the fade and ApplyBlowImpulse may blow the
// pieces apart. As data (CompositeObjData.cpp) the timers, the model and the pose and velocities
// of every member are saved; Build rebuilds the object after a load.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Objects/Base/MemberState.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/IBrokenModel.h"

#include <memory>
#include <utility>
#include <ode/common.h>

class SgNode;

namespace tkx {
class AnimatedModel;
class AnimatedModelInstance;
}  // namespace tkx

namespace ai {

class BoxGeom;
class GeomObj;

class CompositeObj : public Obj, public IBrokenModel, public IDebrisObject {
public:
    // The most members a saved game may announce; larger counts are capped.
    static constexpr int kMostMembers = 65535;

    explicit CompositeObj(const PrototypeInfo* prototype);
    ~CompositeObj() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Obj's, then every member's.
    void Remove() override;
    void Update(float dt, int updateKind) override;
    // The deferred activation: members awake, one collision pass of each against the main
    // space, then into the main space.
    void ApplyPendingChanges() override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // After a load: rebuilds from the model and restores the saved states; nothing otherwise.
    void Build() override;
    // The box around the members, in opaque red.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    void CollectNodes(tkx::Vector<SgNode*>& nodes) const override;

    void CreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation, float mass,
                         SgNode* node) override;
    void StartDeadTimer(float deadTime, float timeToCollideWithNpc, bool testVisibility) override;
    bool IsExpiredForNpcVehicles() const override { return m_deadTimeActive && m_timeToCollideWithNpc <= 0.0f; }
    // Every member pushed away from the point, always upwards, and set spinning.
    void ApplyBlowImpulse(const CVector& point, float force);
    void SetDisabled(bool disabled);
    void MoveMembersToMainSpace();
    void MoveMembersToSecondarySpace();
    // Joins every pair of overlapping members, each pair once, with a fixed joint.
    void JoinTouchingMembers();

    CVector GetPosition() const { return m_origin; }
    Quaternion GetRotation() const { return Quaternion(); }
    bool IsEnabled() const { return m_enabled; }
    bool IsDeadTimeActive() const { return m_deadTimeActive; }
    float GetDeadTimer() const { return m_deadTimer; }
    float GetMass() const { return m_mass; }
    const CStr& GetModelName() const { return m_modelName; }
    SgNode* GetNode() const { return m_node; }
    tkx::AnimatedModelInstance* GetInstance() const { return m_instance; }
    const CMatrix& GetInitialNodeMatrix() const { return m_initialNodeMatrix; }
    int GetMemberCount() const { return int(m_members.size()); }
    // Null when the member is gone.
    GeomObj* GetMember(int index) const;
    const tkx::Vector<dJointID>& GetFixedJoints() const { return m_fixedJoints; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Steps of CreateFromModel.
    bool TakeModelOfNode();
    bool CreateMembers();
    GeomObj* CreateMember();

    // Steps of Update.
    void UpdateBoundsAndOrigin();
    void PoseSkeleton(int frame);
    void SettleMembers();
    void UpdateDeadTimer(float dt, int frame);

    void RestoreMemberStates();
    void RemoveNode();

    tkx::Vector<ObjId> m_members;
    tkx::Vector<CMatrix> m_volumeInverse;
    tkx::Vector<dJointID> m_fixedJoints;
    tkx::Vector<std::pair<int, int>> m_joinedPairs;
    std::unique_ptr<BoxGeom> m_probe;
    CStr m_modelName;
    SgNode* m_node = nullptr;
    tkx::AnimatedModel* m_model = nullptr;
    tkx::AnimatedModelInstance* m_instance = nullptr;
    float m_mass = 10.0f;
    CVector m_origin{0.0f, 0.0f, 0.0f};
    CMatrix m_initialNodeMatrix = CMatrix::Identity();
    bool m_enabled = false;
    bool m_deadTimeActive = false;
    float m_deadTime = 0.0f;
    float m_deadTimer = 0.0f;
    float m_timeToCollideWithNpc = 0.0f;
    bool m_testVisibility = false;
    tkx::Vector<MemberState> m_dataForLoad;
};

// The prototype record: the base keys only.
class CompositeObjPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
