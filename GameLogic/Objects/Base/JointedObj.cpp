/*
 * Runs an object whose body is a set of separate physics objects held together by ODE joints and
 * shown as one skinned model. Members are kept as ids and fetched again at each use, so one that
 * has gone is skipped. While the object is enabled, Update takes the origin from the members,
 * poses the skeleton around it, refreshes the meshes and then decides whether the simulation can
 * be put to sleep. Joints and the collision space belong to this object and are destroyed by it,
 * while members are removed through their own Remove.
 */
#include "GameLogic/Objects/Base/JointedObj.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <cmath>
#include <ode/ode.h>

namespace ai {

namespace {

// Below these speeds (squared) and this close to the ground every member is at rest.
constexpr float kRestLinearSpeedSquared = 0.09f;
// Compared with LengthSq results, so the real limits are a linear speed of 0.3 and an angular
// speed of about 0.447.
constexpr float kRestAngularSpeedSquared = 0.2f;
constexpr float kRestHeight = 0.5f;
// The blow's share of the force, and what keeps its direction finite (2 to the power -23).
constexpr float kBlowShare = 0.33333334f;
constexpr float kDirectionEpsilon = 1.1920929e-7f;

CMatrix MemberWorldMatrix(const GeomObj& member)
{
    CMatrix m;
    m.SetRotationTranslation(member.GetRotation(), member.GetPosition());
    return m;
}

}  // namespace

// The class entry refuses direct creation because the constructor needs a prototype; objects come
// from JointedObjPrototypeInfo::CreateObject.
tkx::Class JointedObj::s_class = {"JointedObj", sizeof(JointedObj), &CannotCreateDirectly, &Obj::StaticClass};

Obj* JointedObjPrototypeInfo::CreateObject() const
{
    return new JointedObj(this);
}

JointedObj::JointedObj(const PrototypeInfo* prototype) : Obj(prototype) {}

JointedObj::~JointedObj()
{
    DestroyJoints();
    if (m_space)
        phys::SpaceDestroy(m_space);
}

Object* JointedObj::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// The ids are those of the GeomObjs CreateMember made: a stale one gives null, never another object.
GeomObj* JointedObj::GetMember(int index) const
{
    if (index < 0 || index >= int(m_members.size()) || !theObjects)
        return nullptr;
    return static_cast<GeomObj*>(theObjects->GetEntityByObjId(m_members[size_t(index)]));
}

// Extra members are keyed by skeleton node index, not by position in a list; a node without one
// gives null.
GeomObj* JointedObj::GetExtraMember(int node) const
{
    const auto found = m_extraMembers.find(node);
    if (found == m_extraMembers.end() || !theObjects)
        return nullptr;
    return static_cast<GeomObj*>(theObjects->GetEntityByObjId(found->second));
}

void JointedObj::Remove()
{
    Obj::Remove();
    ForEachMember([](GeomObj& member) { member.Remove(); });
}

// The joints are created outside any ODE joint group, so each has to be destroyed singly. Clearing
// both lists makes a second call harmless.
void JointedObj::DestroyJoints()
{
    for (dJointID joint : m_memberJoints)
        phys::JointDestroy(joint);
    for (dJointID joint : m_extraJoints)
        phys::JointDestroy(joint);
    m_memberJoints.clear();
    m_extraJoints.clear();
}

void JointedObj::CollectNodes(tkx::Vector<SgNode*>& nodes) const
{
    m_memberModel.CollectNodes(nodes);
}

// Draws the joints between members only; the extra joints are left out.
void JointedObj::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    for (dJointID joint : m_memberJoints)
        DrawDebugJoint(draw, joint);
}

// Dead, removed or contained objects skip everything, their timers included. A disabled object
// skips posing and the disable timer, but its dead timer still runs.
void JointedObj::Update(float dt, int updateKind)
{
    if ((GetFlags() & (OF_DEAD | OF_REMOVED)) || GetParentRepository())
        return;
    m_lifeTime += dt;
    if (!m_memberModel.instance || !m_memberModel.model || !m_memberModel.node) {
        Remove();
        return;
    }
    if (m_enabled) {
        // Must come before PoseSkeleton, which subtracts this origin from every member's matrix.
        m_origin = m_memberModel.FitToMembers(m_members);
        RelinkNodeToGrid();
        PoseSkeleton();
        if (m_asRope)
            PoseRope();
        m_memberModel.UpdateSkinnedMeshes();
        // A rope is never put to sleep for lying still; here only the disable timer can do it.
        if (!m_asRope)
            DisableWhenAtRest();
        if (m_disableTimeActive) {
            m_disableTimer -= dt;
            if (m_disableTimer <= 0.0f)
                SetDisabled(true);
        }
    }
    UpdateDeadTimer(dt);
}

void JointedObj::UpdateDeadTimer(float dt)
{
    if (!m_deadTimeActive)
        return;
    m_deadTimer -= dt;
    if (m_deadTimer > 0.0f)
        return;
    // With the visibility test on, an expired object stays while its node was visible in the
    // previous frame: at frame 100 a visible frame of 99 keeps it. The timer stays at or below
    // zero, so the check repeats on each update until the node is out of view.
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    if (!m_testVisibility || !m_memberModel.node || m_memberModel.node->GetVisibleFrame() != frame - 1)
        Remove();
}

void JointedObj::RelinkNodeToGrid()
{
    if (SceneGraph* graph = GetSceneGraph())
        graph->RelinkToGrid(m_memberModel.node, false);
}

// Works in two passes. Nodes driven by a member take its world matrix and are stamped with the
// current frame; the rest are then derived from their parents. A node whose member has gone is not
// stamped and so follows its parent.
void JointedObj::PoseSkeleton()
{
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    tkx::Vector<tkx::NodeTransform>& pose = m_memberModel.instance->m_Pose;
    const int nodeCount = int(pose.size());
    for (int i = 0; i < int(m_members.size()) && i < int(m_volumeInverse.size()); ++i) {
        const GeomObj* member = GetMember(i);
        const int node = m_jointNodes[size_t(i)];
        if (!member || node < 0 || node >= nodeCount)
            continue;
        tkx::NodeTransform& transform = pose[size_t(node)];
        // Relative to the origin, where the node stands.
        transform.matrix = CMatrix::Multiply(m_volumeInverse[size_t(i)], MemberWorldMatrix(*member));
        transform.matrix.m41 -= m_origin.x;
        transform.matrix.m42 -= m_origin.y;
        transform.matrix.m43 -= m_origin.z;
        transform.stamp = frame;
    }
    // A parent has to stand before its children in the pose, or a child would be built from the
    // parent's matrix of an earlier update. Unstamped nodes without a valid parent keep the matrix
    // they have.
    for (int node = 0; node < nodeCount; ++node) {
        tkx::NodeTransform& transform = pose[size_t(node)];
        if (transform.stamp == frame || transform.parent < 0 || transform.parent >= nodeCount)
            continue;
        CMatrix local;
        local.SetRotationTranslation(transform.rotation, transform.position);
        transform.matrix = CMatrix::Multiply(local, pose[size_t(transform.parent)].matrix);
    }
}

// One member that is too fast or too far from the terrain keeps the whole object awake. A member
// moving at 0.4 gives 0.16, above 0.09, so the function returns before anything is disabled.
// Members that no longer exist are not counted.
void JointedObj::DisableWhenAtRest()
{
    for (int i = 0; i < int(m_members.size()); ++i) {
        const GeomObj* member = GetMember(i);
        if (!member)
            continue;
        const CVector position = member->GetPosition();
        if (member->GetLinearVelocity().LengthSq() > kRestLinearSpeedSquared ||
            member->GetAngularVelocity().LengthSq() > kRestAngularSpeedSquared ||
            std::fabs(position.y - GetLiveTerrainHeight(position.x, position.z)) > kRestHeight)
            return;
    }
    SetDisabled(true);
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            member->SuspendCollision(true);
}

// Wakes the members, tests each geom against the main collision space through NearCallback, then
// puts the members in a fresh space under the main one. The cast works because an ODE space is
// itself a geom.
void JointedObj::ApplyPendingChanges()
{
    SetDisabled(false);
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i); member && member->GetGeom())
            phys::SpaceCollide2(member->GetGeom()->GetGeom(), reinterpret_cast<dGeomID>(g_MainCollisionSpace),
                                nullptr, &DynamicScene::NearCallback);
    CreateSpace(g_MainCollisionSpace);
}

// Pushes the members away from the point, with the vertical part always turned upwards. For a
// force of 30 and an offset of (3, -4, 0), the direction is (0.6, -0.8, 0) and k is 10, giving (6,
// 8, 0) per unit of mass; a member of mass 2 receives (12, 16, 0). Scaling by mass gives light and
// heavy members the same change of speed. A point exactly at the origin gives no impulse.
void JointedObj::ApplyBlowImpulse(const CVector& point, float force)
{
    const CVector d = m_origin - point;
    const CVector n = d * (1.0f / std::sqrt(d.LengthSq() + kDirectionEpsilon));
    const float k = force * kBlowShare;
    const CVector perUnitMass(n.x * k, std::fabs(n.y) * k, n.z * k);
    ForEachMember([&](GeomObj& member) { member.AddImpulse(perUnitMass * member.GetMass()); });
}

void JointedObj::StartDeadTimer(float seconds, bool testVisibility)
{
    m_deadTimeActive = true;
    m_deadTimer = seconds;
    m_testVisibility = testVisibility;
    // The countdown happens in Update, so the object has to be on the update list.
    if (theObjects)
        theObjects->AddToUpdateList(this);
}

// Takes milliseconds, unlike StartDeadTimer, and stores seconds to match dt: 1500 becomes 1.5.
void JointedObj::StartDisableTimer(int milliseconds)
{
    m_disableTimeActive = true;
    m_disableTimer = float(milliseconds) * 0.001f;
}

void JointedObj::SetDisabled(bool disabled)
{
    m_enabled = !disabled;
    ForEachMember([disabled](GeomObj& member) {
        if (disabled)
            member.Deactivate();
        else
            member.Activate();
    });
}

void JointedObj::CreateSpace(dSpaceID parent)
{
    if (m_space)
        phys::SpaceDestroy(m_space);
    m_space = dSimpleSpaceCreate(nullptr);
    // With cleanup off, destroying the space releases the geoms without destroying them, so
    // CreateSpace can replace a space while the members keep their geoms.
    dSpaceSetCleanup(m_space, 0);
    if (parent)
        phys::SpaceAdd(parent, reinterpret_cast<dGeomID>(m_space));
    ForEachMember([this](GeomObj& member) { member.SetSpace(m_space); });
}

// Null when the object is missing, has no physics or is not a BreakableObject. ODE takes a null
// body as the static world, so callers then get a joint fixed in place.
dBodyID JointedObj::BreakableBody(ObjId objectId)
{
    const tkx::Class* breakable = tkx::g_Kernel->FindClass("BreakableObject");
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(objectId) : nullptr;
    const auto* physic = dynamic_cast<const PhysicObj*>(obj);
    return physic && breakable && obj->IsKindOf(breakable) ? physic->GetBody() : nullptr;
}

// Ties the member that drives the named node to the given object, or to the world. Nothing is
// created when the name is unknown or no live member drives that node.
void JointedObj::AddExtraJoint(ObjId objectId, const CVector& anchor, const CStr& nodeName)
{
    if (!m_memberModel.model)
        return;
    const dBodyID body = BreakableBody(objectId);
    const int node = m_memberModel.model->GetNodeIndexByName(nodeName.c_str());
    if (node < 0)
        return;
    const GeomObj* member = nullptr;
    for (int i = 0; i < int(m_jointNodes.size()) && !member; ++i)
        if (m_jointNodes[size_t(i)] == node)
            member = GetMember(i);
    if (!member)
        return;
    const dJointID joint = dJointCreateBall(g_World, nullptr);
    dJointAttach(joint, body, member->GetBody());
    // The anchor is set after attaching because ODE stores it relative to the attached bodies.
    dJointSetBallAnchor(joint, anchor.x, anchor.y, anchor.z);
    m_extraJoints.push_back(joint);
    // While joints are being rebuilt the record already exists, and adding it again would
    // duplicate it.
    if (!m_rebuildingExtraJoints)
        m_extraJointRecords.push_back({anchor, nodeName, body == nullptr});
}

// Moves one extra joint to another object's body, keeping its second body and anchor. The last
// static joint after the first is chosen, otherwise joint 0: with static records at 0, 2 and 3,
// joint 3 is taken.
void JointedObj::ReattachExtraJoint(ObjId objectId)
{
    const dBodyID body = BreakableBody(objectId);
    if (m_extraJoints.empty())
        return;
    size_t chosen = 0;
    for (size_t i = 1; i < m_extraJoints.size(); ++i)
        if (i < m_extraJointRecords.size() && m_extraJointRecords[i].isStatic)
            chosen = i;
    const dJointID old = m_extraJoints[chosen];
    // AddExtraJoint passes the member as the second body. Body and anchor must both be read before
    // the old joint is destroyed, and the anchor is the present world position, not the recorded
    // one.
    const dBodyID second = dJointGetBody(old, 1);
    dVector3 anchor;
    dJointGetBallAnchor(old, anchor);
    phys::JointDestroy(old);
    const dJointID joint = dJointCreateBall(g_World, nullptr);
    dJointAttach(joint, body, second);
    dJointSetBallAnchor(joint, anchor[0], anchor[1], anchor[2]);
    m_extraJoints[chosen] = joint;
}

// Returns the object to a state without members, joints, space or node. Members are removed first,
// since GetMember and GetExtraMember need the id lists that are cleared below.
void JointedObj::ClearPhysics()
{
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            member->Remove();
    for (const auto& [node, id] : m_extraMembers)
        if (GeomObj* member = GetExtraMember(node))
            member->Remove();
    DestroyJoints();
    if (m_space) {
        phys::SpaceDestroy(m_space);
        // Reset so that neither the destructor nor CreateSpace destroys the same space again.
        m_space = nullptr;
    }
    m_memberModel.RemoveNode();
    m_jointNodes.clear();
    m_extraJointRecords.clear();
    m_volumeInverse.clear();
    m_ropeSpline.clear();
    m_members.clear();
    m_extraMembers.clear();
    m_lifeTime = 0.0f;
    m_rebuildingExtraJoints = false;
    m_asRope = false;
}

}  // namespace ai
