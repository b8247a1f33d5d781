// A JointedObj makes an animated model go limp: every collision volume of the model (its node
// shapes) becomes a box member (a GeomObj of the prototype "Member"), each member is joined to the
// member of its nearest ancestor node, or to a tiny extra member of its skeleton root, by a
// universal joint with the model's joint limits, and every frame the skeleton is posed from the
// members and the skinned meshes are rebuilt. Killed walkers turn into one (the rag doll,
// RagDollObj.h), and so does a breaking rope (prototype "brokenRope", rope mode below).
//
// A creator makes the object from its prototype, calls CreateFromModel, queues it with
// ObjContainer::AddToPendingList (the members wait in the secondary space, which is never
// collided, until ApplyPendingChanges moves them into the main space), optionally pushes it with
// ApplyBlowImpulse or pins it with AddExtraJoint, and starts its dead timer. The object comes to
// rest when its members are slow and on the ground, and its dead timer removes it (with
// TestVisibility only in a frame after one in which its node was not drawn). Members are game
// objects of their own in the container, known here by id and removed with the object.
//
// Rope mode (JointedObjRope.cpp): the nodes between the volume nodes follow a Catmull-Rom spline
// through the nearest key nodes; members use another mass factor and geom bits, root members
// take no part in collision, and the rest test is not run.
//
// As data (JointedObjData.cpp): the timers, flags, model and mass, and the pose and velocities of
// every member and extra member and the anchor of every extra joint in the runtime element; Build
// rebuilds the object from the model after a load and moves the members to the saved states.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Objects/Base/MemberModel.h"
#include "GameLogic/Objects/Base/MemberState.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/RopeSpline.h"

#include <ode/common.h>

class SgNode;

namespace tkx {
class AnimatedModelInstance;
}  // namespace tkx

namespace ai {

class GeomObj;

// What is saved of an extra joint: its anchor, the model node of the pinned member and whether
// it holds the member against the static world.
struct ExtraJointRecord {
    CVector anchor{0.0f, 0.0f, 0.0f};
    CStr lpName;
    bool isStatic = true;
};

class JointedObj : public Obj, public IJointedObject {
public:
    // The members take no part in contacts with wheels and vehicle parts once this has passed.
    static constexpr float kJustCreatedTime = 0.5f;
    // The most nodes a model holds; larger saved counts are refused.
    static constexpr int kMostNodes = 65535;

    explicit JointedObj(const PrototypeInfo* prototype);
    ~JointedObj() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Obj's, then every member's and every extra member's.
    void Remove() override;
    void Update(float dt, int updateKind) override;
    // The deferred activation: members awake, one collision pass of each against the main
    // space, then the own space into the main space.
    void ApplyPendingChanges() override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // After a load: rebuilds from the model and restores the saved states; nothing otherwise.
    void Build() override;
    // The member joints.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    void CollectNodes(tkx::Vector<SgNode*>& nodes) const override;

    // Builds the members and joints from the model in the pose its node shows (a new node of the
    // model at the pose when none is given; a given node is taken over). The object either builds
    // completely or removes itself.
    void CreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation, float mass,
                         SgNode* node, float stretch);
    // Every member and extra member pushed away from the point, always upwards.
    void ApplyBlowImpulse(const CVector& point, float force);
    // Removal after the seconds (waiting for a frame the node was not drawn in when asked); the
    // object becomes an updating object.
    void StartDeadTimer(float seconds, bool testVisibility);
    // Put to rest after the milliseconds.
    void StartDisableTimer(int milliseconds);
    // True: at rest, the members' bodies deactivated. False: active again.
    void SetDisabled(bool disabled);
    // A simple space of its own inside the parent that holds every member's geom.
    void CreateSpace(dSpaceID parent);
    // Pins the member of the model node with a ball joint at the anchor: to the body of the
    // object when it is a breakable object, else to the static world. An unknown node or one
    // without a volume does nothing.
    void AddExtraJoint(ObjId objectId, const CVector& anchor, const CStr& nodeName);
    // The first end of one extra joint (the last static one after index 0, else index 0) moves
    // to the body of the object (the static world unless it is a breakable object).
    void ReattachExtraJoint(ObjId objectId);
    bool IsJustCreated() const override { return m_lifeTime < kJustCreatedTime; }

    void SetAsRope(bool asRope) { m_asRope = asRope; }
    bool IsRope() const { return m_asRope; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDeadTimeActive() const { return m_deadTimeActive; }
    float GetLifeTime() const { return m_lifeTime; }
    float GetMass() const { return m_mass; }
    float GetStretch() const { return m_stretch; }
    const CStr& GetModelName() const { return m_modelName; }
    const CVector& GetOrigin() const { return m_origin; }
    SgNode* GetNode() const { return m_memberModel.node; }
    tkx::AnimatedModelInstance* GetInstance() const { return m_memberModel.instance; }
    dSpaceID GetSpace() const { return m_space; }
    int GetMemberCount() const { return int(m_members.size()); }
    // Null when the member is gone.
    GeomObj* GetMember(int index) const;
    const tkx::Map<int32_t, ObjId>& GetExtraMemberIds() const { return m_extraMembers; }
    GeomObj* GetExtraMember(int node) const;
    const tkx::Vector<dJointID>& GetMemberJoints() const { return m_memberJoints; }
    const tkx::Vector<int32_t>& GetJointNodes() const { return m_jointNodes; }
    const tkx::Vector<dJointID>& GetExtraJoints() const { return m_extraJoints; }
    const tkx::Vector<ExtraJointRecord>& GetExtraJointRecords() const { return m_extraJointRecords; }
    const RopeSpline& GetRopeSpline() const { return m_ropeSpline; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // Every member, then every extra member in ascending node index; gone ones are skipped.
    template <class Visit> void ForEachMember(Visit visit) const;
    // Everything CreateFromModel built torn down; the timers, Mass and ModelName stay.
    void ClearPhysics();

private:
    // Steps of CreateFromModel (JointedObjBuild.cpp).
    void StretchNodes(float stretch);
    void CreateMembers(const CMatrix& world);
    void CreateExtraMembers(const CMatrix& world);
    void CreateJoints(const CMatrix& world);
    void SetJointAxesAndStops(dJointID joint, int volume, int node, const CMatrix& world);
    // Rope mode: the spline, the geom bits and the roots' members out of collision.
    void PrepareRope();

    // Steps of Update.
    void PoseSkeleton();
    void PoseRope();
    void DisableWhenAtRest();
    void UpdateDeadTimer(float dt);
    void RelinkNodeToGrid();

    int ReadSavedCount(const tkx::cmn::XmlNode* runtime, const char* name) const;
    // Steps of Build (JointedObjData.cpp): false when the states do not fit the members.
    bool RestoreMemberStates();
    void RestoreExtraJoints();

    // The body of the object when it is a breakable object; null (the static world) otherwise.
    static dBodyID BreakableBody(ObjId objectId);
    void DestroyJoints();

    dSpaceID m_space = nullptr;
    tkx::Vector<ObjId> m_members;
    tkx::Map<int32_t, ObjId> m_extraMembers;
    tkx::Vector<dJointID> m_memberJoints;
    tkx::Vector<int32_t> m_jointNodes;
    tkx::Vector<dJointID> m_extraJoints;
    tkx::Vector<ExtraJointRecord> m_extraJointRecords;
    bool m_rebuildingExtraJoints = false;
    tkx::Vector<CMatrix> m_volumeInverse;
    CStr m_modelName;
    MemberModel m_memberModel;
    float m_mass = 10.0f;
    float m_stretch = 1.0f;
    CVector m_origin{0.0f, 0.0f, 0.0f};
    bool m_deadTimeActive = false;
    float m_deadTimer = 0.0f;
    bool m_testVisibility = false;
    float m_lifeTime = 0.0f;
    bool m_enabled = false;
    bool m_disableTimeActive = false;
    float m_disableTimer = 0.0f;
    tkx::Vector<MemberState> m_loadedMemberStates;
    tkx::Map<int32_t, MemberState> m_loadedExtraMemberStates;
    bool m_asRope = false;
    RopeSpline m_ropeSpline;

};

// The prototype record: the base keys only.
class JointedObjPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

template <class Visit> void JointedObj::ForEachMember(Visit visit) const
{
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            visit(*member);
    for (const auto& [node, id] : m_extraMembers)
        if (GeomObj* member = GetExtraMember(node))
            visit(*member);
}

}  // namespace ai
