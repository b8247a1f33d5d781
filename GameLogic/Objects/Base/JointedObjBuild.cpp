// Building a jointed object from its model: the members of the node shapes with masses shared by
// volume, the extra members of the roots and the universal joints with their axes and stops.
#include "GameLogic/Objects/Base/JointedObj.h"

#include "Core/Log.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "Physics/Body.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ode/ode.h>

namespace ai {

namespace {

// Passed to SetBoxGeom beside the member's mass share; PrepareRope plays no part in this choice,
// which CreateMembers makes from m_asRope.
constexpr float kMemberMassFactor = 1.8f;
constexpr float kRopeMemberMassFactor = 1.5f;
constexpr float kExtraMemberSide = 0.1f;
constexpr float kExtraMemberMass = 1.0f;
constexpr float kLinearDamping = 0.3f;
constexpr float kAngularDamping = 0.5f;
// A stretch this close to 1 counts as none, so the pose is left alone.
constexpr float kStretchTolerance = 1e-5f;
constexpr float kPi = std::numbers::pi_v<float>;
// The stops keep the rest pose strictly inside the joint's range.
constexpr float kSmallestStop = 0.01f;
// The fraction of a stop's error that ODE corrects in each step: at 0.9 a limb pushed past its
// stop comes back almost at once.
constexpr float kStopErp = 0.9f;

// Takes points from the volume's own space to the space of its node.
CMatrix ShapeMatrix(const tkx::NodeShape& shape)
{
    CMatrix m;
    m.SetRotationTranslation(shape.rotation, shape.position);
    return m;
}

// The translation sits in the fourth row, so the matrices act on row vectors and a product reads
// from left to right: local first, then parent, then world.
CVector Translation(const CMatrix& m)
{
    return CVector(m.m41, m.m42, m.m43);
}

// Only the ratio to the summed volumes matters, so the unit of the sizes cancels out.
float Volume(const tkx::NodeShape& shape)
{
    return shape.size.x * shape.size.y * shape.size.z;
}

// Sets position and rotation together, as the joint setup moves a member to the rest pose for a
// moment.
void Place(GeomObj& member, const CMatrix& pose)
{
    Quaternion rotation;
    rotation.FromMatrix(pose);
    member.SetPosition(Translation(pose));
    member.SetRotation(rotation);
}

void SetDamping(GeomObj& member)
{
    if (const dBodyID body = member.GetBody()) {
        phys::BodySetDampingFlag(body, true);
        phys::BodySetDamping(body, kLinearDamping, kAngularDamping);
    }
}

}  // namespace

// The order of the steps is fixed: stretch, members, extra members, joints, rope. Each one reads
// what the earlier ones left behind. There is no return value, so a caller learns of a failure
// from OF_REMOVED, as Build does.
void JointedObj::CreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation,
                                 float mass, SgNode* node, float stretch)
{
    m_mass = mass;
    m_modelName = modelName;
    // The position and rotation count only when no node is given; a given node keeps its own pose.
    SgNode* shown = node ? node : CreateOrientedEffect(modelName, position, rotation, false, 1.0f);
    // Take answers with the name of what is missing, or null on success.
    if (const char* missing = m_memberModel.Take(shown)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no jointed object of the model '") + modelName + "' (" + missing +
                                         "): " + Describe());
        Remove();
        return;
    }
    // This must come before the members are made, since they are placed from the node transforms.
    if (std::fabs(stretch - 1.0f) > kStretchTolerance)
        StretchNodes(stretch);
    m_enabled = true;
    tkx::AssertMainThread();
    const CMatrix world = m_memberModel.node->GetWorldMatrix();
    m_origin = Translation(world);
    // From now on the members, not the animation, pose the skeleton.
    if (SceneGraph* graph = GetSceneGraph())
        graph->UnregisterNode(m_memberModel.node);
    m_memberModel.instance->m_BoundsMin = m_memberModel.model->m_BoundsMin;
    m_memberModel.instance->m_BoundsMax = m_memberModel.model->m_BoundsMax;
    // CreateMembers reports failure by removing the object, hence the flag test that follows;
    // going on would join members that are being removed.
    CreateMembers(world);
    if (GetFlags() & OF_REMOVED)
        return;
    // Must run before CreateJoints, which falls back on these members for volumes without an
    // ancestor volume.
    CreateExtraMembers(world);
    CreateJoints(world);
    if (m_asRope)
        PrepareRope();
    CreateSpace(g_SecondSpace);
    for (tkx::NodeTransform& transform : m_memberModel.instance->m_Pose)
        transform.stamp = 0;
}

// Scales only the z part of each node's translation: with a stretch of 1.5, a z of 2 becomes 3
// while x, y and the rotation stay. A second call would multiply again. The factor is kept because
// a saved object needs it to rebuild the same pose.
void JointedObj::StretchNodes(float stretch)
{
    for (tkx::NodeTransform& transform : m_memberModel.instance->m_Pose)
        transform.matrix.m43 *= stretch;
    m_stretch = stretch;
}

// Makes one member for each node shape in the shapes' order, so member i belongs to shape i.
// CreateJoints and the saved states rely on that shared index.
void JointedObj::CreateMembers(const CMatrix& world)
{
    // A first pass sums the volumes so that the shares add up to the object's mass: mass 10 over
    // volumes 1 and 3 gives 2.5 and 7.5.
    float total = 0.0f;
    for (const tkx::NodeShape& shape : m_memberModel.model->m_NodeShapes)
        total += Volume(shape);
    const float factor = m_asRope ? kRopeMemberMassFactor : kMemberMassFactor;
    for (const tkx::NodeShape& shape : m_memberModel.model->m_NodeShapes) {
        GeomObj* member = MemberModel::CreateMember();
        // One failed member ends the whole build, because a gap would shift the indices of those
        // after it. The members made so far are already in m_members, so Remove reaches them.
        if (!member) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no members for ") + Describe());
            Remove();
            return;
        }
        // Shapes without any volume would divide by zero here; they get a share of 0 instead.
        const float share = total > 0.0f ? m_mass * Volume(shape) / total : 0.0f;
        member->SetBoxGeom(shape.size.x, shape.size.y, shape.size.z, share, factor, false);
        // From the shape's space to the node's, then to the model's, then to the world.
        const CMatrix pose = CMatrix::Multiply(
            CMatrix::Multiply(ShapeMatrix(shape), m_memberModel.instance->GetNodeTransform(shape.node)), world);
        member->SetPosition(Translation(pose));
        SetDamping(*member);
        Quaternion rotation;
        rotation.FromMatrix(pose);
        member->SetRotation(rotation);
        // The id is kept rather than the pointer, since a member can disappear before its owner;
        // GetMember then gives null.
        m_members.push_back(member->GetId());
        member->SetParent(GetId(), false);
    }
}

// Each node without a parent gets one, whether or not it has a volume, stored under its node
// index. If one cannot be made, the build goes on and a joint that needs it is attached to the
// static world.
void JointedObj::CreateExtraMembers(const CMatrix& world)
{
    for (int node = 0; node < int(m_memberModel.model->m_Nodes.size()); ++node) {
        if (m_memberModel.model->m_Nodes[size_t(node)].parent >= 0)
            continue;
        GeomObj* member = MemberModel::CreateMember();
        if (!member)
            continue;
        // This mass is fixed and comes on top of m_mass, not out of it.
        member->SetBoxGeom(kExtraMemberSide, kExtraMemberSide, kExtraMemberSide, kExtraMemberMass, 1.0f, false);
        member->SetPosition(Translation(CMatrix::Multiply(m_memberModel.instance->GetNodeTransform(node), world)));
        // It stands at the root's origin, where real members may overlap it, so it is kept out of
        // collision.
        member->SuspendCollision(true);
        SetDamping(*member);
        m_extraMembers[node] = member->GetId();
    }
}

// Adds one entry per shape to m_memberJoints, m_jointNodes and m_volumeInverse, in step with
// m_members. In a chain 0-1-2-3 with volumes on 1 and 3, the member of 3 skips node 2 and joins
// that of 1, while the member of 1 joins the extra member of root 0.
void JointedObj::CreateJoints(const CMatrix& world)
{
    const tkx::Vector<tkx::NodeShape>& shapes = m_memberModel.model->m_NodeShapes;
    const tkx::Vector<tkx::NodeTransform>& pose = m_memberModel.instance->m_Pose;
    // An index outside the pose answers -1 and so ends the walk as a root does.
    const auto parentOf = [&](int node) {
        return node >= 0 && node < int(pose.size()) ? pose[size_t(node)].parent : -1;
    };
    for (int i = 0; i < int(shapes.size()); ++i) {
        const int node = shapes[size_t(i)].node;
        // The member of the nearest ancestor with a volume (the last of several), else the extra
        // member of the root above the node.
        dBodyID partner = nullptr;
        bool found = false;
        // Starts at the node itself, so a root with a volume joins its own extra member.
        int root = node;
        // The step limit ends the walk even if the parent links form a loop.
        for (int ancestor = parentOf(node), steps = 0; ancestor >= 0 && !found && steps < int(pose.size());
             ancestor = parentOf(ancestor), ++steps) {
            root = ancestor;
            for (int j = int(shapes.size()) - 1; j >= 0 && !found; --j)
                if (shapes[size_t(j)].node == ancestor) {
                    const GeomObj* member = GetMember(j);
                    partner = member ? member->GetBody() : nullptr;
                    found = true;
                }
        }
        if (!found)
            if (const GeomObj* extra = GetExtraMember(root))
                partner = extra->GetBody();
        const GeomObj* member = GetMember(i);
        // Created outside any joint group, so each joint has to be destroyed singly.
        const dJointID joint = dJointCreateUniversal(g_World, nullptr);
        m_memberJoints.push_back(joint);
        m_jointNodes.push_back(node);
        // ODE stores anchor and axes relative to the attached bodies, so attaching has to come
        // first.
        dJointAttach(joint, member ? member->GetBody() : nullptr, partner);
        // The pivot is the node's origin, not the middle of the volume, so the box swings about
        // the joint of the skeleton.
        const CVector anchor = Translation(CMatrix::Multiply(m_memberModel.instance->GetNodeTransform(node), world));
        dJointSetUniversalAnchor(joint, anchor.x, anchor.y, anchor.z);
        // The rest pose is built on the parent's transform, so a root's joint gets no stops.
        if (parentOf(node) >= 0)
            SetJointAxesAndStops(joint, i, node, world);
        // Adding dParamGroup addresses the same parameter of the second axis.
        for (int axis : {dParamBounce, dParamCFM, dParamStopERP, dParamStopCFM}) {
            const float value = axis == dParamStopERP ? kStopErp : 0.0f;
            dJointSetUniversalParam(joint, axis, value);
            dJointSetUniversalParam(joint, axis + dParamGroup, value);
        }
        // A member's pose is shape times node pose, so this inverse times the member's pose gives
        // the node's pose back.
        m_volumeInverse.push_back(ShapeMatrix(shapes[size_t(i)]).Inverse());
    }
}

// The axes are set with the member in the node's rest pose, which makes the rest pose the
// joint's zero; the member goes back afterwards.
void JointedObj::SetJointAxesAndStops(dJointID joint, int volume, int node, const CMatrix& world)
{
    GeomObj* member = GetMember(volume);
    if (!member)
        return;
    // The current pose is kept for the way back. A limb bent by 0.3 from rest then starts 0.3 away
    // from the joint's zero, not at it.
    const CVector position = member->GetPosition();
    const Quaternion rotation = member->GetRotation();
    const tkx::ModelNode& rest = m_memberModel.model->m_Nodes[size_t(node)];
    CMatrix restLocal;
    restLocal.SetRotationTranslation(rest.rotation, rest.position);
    // Only this node is put to rest; its parent stays in the pose now shown.
    const int parent = m_memberModel.instance->m_Pose[size_t(node)].parent;
    const CMatrix restPose =
        CMatrix::Multiply(CMatrix::Multiply(restLocal, m_memberModel.instance->GetNodeTransform(parent)), world);
    Place(*member, CMatrix::Multiply(ShapeMatrix(m_memberModel.model->m_NodeShapes[size_t(volume)]), restPose));
    // The second row, y, serves as axis 1 and takes the y limits; the third, z, serves as axis 2
    // and takes the z limits. The x limits are not read.
    const CMatrix axes = rest.rotation.ToMatrix();
    dJointSetUniversalAxis1(joint, axes.m21, axes.m22, axes.m23);
    dJointSetUniversalAxis2(joint, axes.m31, axes.m32, axes.m33);
    // A node without limits gains the full turn both ways.
    const auto [entry, added] = m_memberModel.model->m_JointLimits.try_emplace(node);
    // The new entry is stored in the model, not in the instance, so the next build from this model
    // finds it.
    if (added)
        entry->second.node = node;
    const tkx::NodeJointLimits& limits = entry->second;
    // Low stops end up in -pi to -0.01 and high ones in 0.01 to pi, so low never passes high,
    // which would switch the stops off in ODE. A minimum of 0 becomes -0.01, and one of -5 becomes
    // -pi.
    dJointSetUniversalParam(joint, dParamLoStop, std::clamp(limits.minimum.y, -kPi, -kSmallestStop));
    dJointSetUniversalParam(joint, dParamLoStop2, std::clamp(limits.minimum.z, -kPi, -kSmallestStop));
    dJointSetUniversalParam(joint, dParamHiStop, std::clamp(limits.maximum.y, kSmallestStop, kPi));
    dJointSetUniversalParam(joint, dParamHiStop2, std::clamp(limits.maximum.z, kSmallestStop, kPi));
    member->SetPosition(position);
    member->SetRotation(rotation);
}

// Needs m_jointNodes, so it can only run after CreateJoints.
void JointedObj::PrepareRope()
{
    m_ropeSpline = BuildRopeSpline(*m_memberModel.model, m_jointNodes);
    ForEachMember([](GeomObj& member) {
        if (const Geom* geom = member.GetGeom()) {
            // The category bits 0xff000000 and collide bits 0xff0000 share no bit, so ODE's own
            // filter rejects pairs of rope members. The extra members get these bits too.
            dGeomSetCategoryBits(geom->GetGeom(), 0xff000000u);
            dGeomSetCollideBits(geom->GetGeom(), 0xff0000u);
        }
    });
    // The index into m_jointNodes is also the member's index.
    for (int i = 0; i < int(m_jointNodes.size()); ++i)
        if (m_memberModel.model->m_Nodes[size_t(m_jointNodes[size_t(i)])].parent < 0)
            if (GeomObj* member = GetMember(i))
                member->SuspendCollision(true);
}

}  // namespace ai
