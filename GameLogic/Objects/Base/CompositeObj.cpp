/*
 * Turns an animated model into loose debris, with one physical member per node shape of the model.
 * CreateFromModel takes the model, creates the members and hands the skeleton over to them; from
 * then on Update reads the members' placement back into the pose, puts slow members to rest and
 * runs the fading timer that ends in Remove. Members are held by id and fetched through GetMember,
 * so a missing one is skipped. They start in the secondary collision space, and
 * ApplyPendingChanges wakes them and moves them to the main one.
 */
#include "GameLogic/Objects/Base/CompositeObj.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/timer/Timer.h"
#include "Engine/ThreadChecks.h"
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
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <algorithm>
#include <cmath>
#include <ode/ode.h>

namespace ai {

namespace {

constexpr float kSphereVolumeFactor = 4.187743f;
// Below these speeds (squared) a frame counts as slow; this close to the terrain a member lies
// on the ground.
constexpr float kSlowLinearSpeedSquared = 0.008f;
// Both limits are compared with LengthSq, which saves a root: 0.008 stands for a speed of about
// 0.089 and 0.2 for about 0.447.
constexpr float kSlowAngularSpeedSquared = 0.2f;
constexpr int kSlowFramesBeforeRest = 3;
constexpr float kOnGroundHeight = 0.2f;
// Added under the root when a direction is normalised, so that a zero vector gives zero instead of
// a division by zero.
constexpr float kDirectionEpsilon = 1.1920929e-7f;
constexpr float kProbeGrowth = 1.1f;
constexpr float kSmallestProbeSide = 0.1f;
constexpr uint32_t kDebugBoundsColour = 0xFFFF0000u;
// Members never collide with one another.
constexpr unsigned long kMemberCategoryBits = 0x3;
// The two masks share no bit (0x3 & 0xFFFC is 0), so ODE's category test rejects a pair of members
// from either side. Changing one mask means checking the other.
constexpr unsigned long kMemberCollideBits = 0xFFFC;

// A sphere keeps its radius in size.x, a box its three full side lengths. A sphere of radius 1
// gives 4.187743, a box of 1 by 2 by 3 gives 6.
float Volume(const tkx::NodeShape& shape)
{
    return shape.kind == tkx::PhysicShape::SPHERE ? kSphereVolumeFactor * shape.size.x * shape.size.x * shape.size.x
                                                  : shape.size.x * shape.size.y * shape.size.z;
}

// Places the shape in the frame of its node. CreateFromModel keeps the inverse, which leads from a
// member's placement back to the node's.
CMatrix ShapeMatrix(const tkx::NodeShape& shape)
{
    CMatrix m;
    m.SetRotationTranslation(shape.rotation, shape.position);
    return m;
}

// The translation sits in the fourth row, so in the products of this file the left factor is
// applied first: Multiply(local, parent) goes from local space into the parent's.
CVector TranslationOf(const CMatrix& m)
{
    return CVector(m.m41, m.m42, m.m43);
}

// Goes down through the child nodes; a child that is not an SgNode is passed over together with
// whatever hangs below it.
void SetTransparencyOfTree(SgNode* node, float opacity)
{
    node->SetTransparencyMode(3);
    node->SetTransparency(opacity);
    for (Object* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* childNode = dynamic_cast<SgNode*>(child))
            SetTransparencyOfTree(childNode, opacity);
}

}  // namespace

// The constructor needs a prototype, so the class record names CannotCreateDirectly and objects
// come from CompositeObjPrototypeInfo::CreateObject.
tkx::Class CompositeObj::s_class = {"CompositeObj", sizeof(CompositeObj), &CannotCreateDirectly, &Obj::StaticClass};

Obj* CompositeObjPrototypeInfo::CreateObject() const
{
    return new CompositeObj(this);
}

CompositeObj::CompositeObj(const PrototypeInfo* prototype) : Obj(prototype) {}

CompositeObj::~CompositeObj() = default;

Object* CompositeObj::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// Null for an index out of range or when there is no object container, so callers test the result.
// The static_cast relies on the list holding ids of GeomObj objects, which is what CreateMembers
// puts in.
GeomObj* CompositeObj::GetMember(int index) const
{
    if (index < 0 || index >= int(m_members.size()) || !theObjects)
        return nullptr;
    return static_cast<GeomObj*>(theObjects->GetEntityByObjId(m_members[size_t(index)]));
}

void CompositeObj::Remove()
{
    Obj::Remove();
    // The list keeps its ids while the members go, so the indices shared with the shape list do
    // not shift during the loop.
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            member->Remove();
}

void CompositeObj::CollectNodes(tkx::Vector<SgNode*>& nodes) const
{
    m_memberModel.CollectNodes(nodes);
}

void CompositeObj::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    // The instance's bounds are relative to m_origin, hence the addition to get world corners.
    if (m_memberModel.instance)
        draw.Box(m_origin + m_memberModel.instance->m_BoundsMin, m_origin + m_memberModel.instance->m_BoundsMax,
                 kDebugBoundsColour);
}

// A node passed in is used as it stands, and position and rotation then have no effect; they serve
// to create a node when none is given. On failure the object removes itself, so the caller must
// not count on it afterwards. Meant to run once per object, as the member and inverse lists are
// appended to without being cleared.
void CompositeObj::CreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation,
                                   float mass, SgNode* node)
{
    m_mass = mass;
    m_modelName = modelName;
    // Take reports failure with a true result.
    if (m_memberModel.Take(node ? node : CreateOrientedEffect(modelName, position, rotation, false, 1.0f))) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no debris of the model '") + modelName + "': " + Describe());
        Remove();
        return;
    }
    m_enabled = true;
    tkx::AssertMainThread();
    // Saved before CreateMembers, which places the members with it. PoseSkeleton needs it later
    // for roots that no member drives.
    m_initialNodeMatrix = m_memberModel.node->GetWorldMatrix();
    m_origin = TranslationOf(m_initialNodeMatrix);
    if (!CreateMembers()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no members for ") + Describe());
        Remove();
        return;
    }
    // One inverse per shape in shape order, so index i means the same shape in m_volumeInverse,
    // m_members and m_NodeShapes. PoseSkeleton depends on this.
    for (const tkx::NodeShape& shape : m_memberModel.model->m_NodeShapes)
        m_volumeInverse.push_back(ShapeMatrix(shape).Inverse());
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            member->SetSpace(g_SecondSpace);
    // From now on the members, not the animation, pose the skeleton.
    if (SceneGraph* graph = GetSceneGraph())
        graph->UnregisterNode(m_memberModel.node);
    m_memberModel.instance->m_BoundsMin = m_memberModel.model->m_BoundsMin;
    m_memberModel.instance->m_BoundsMax = m_memberModel.model->m_BoundsMax;
    // Clears stamps left from animation, since PoseSkeleton takes a stamp equal to the current
    // frame as a sign that a member has already placed the node.
    for (tkx::NodeTransform& transform : m_memberModel.instance->m_Pose)
        transform.stamp = 0;
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i); member && member->GetGeom()) {
            dGeomSetCategoryBits(member->GetGeom()->GetGeom(), kMemberCategoryBits);
            dGeomSetCollideBits(member->GetGeom()->GetGeom(), kMemberCollideBits);
        }
}

// The total volume is needed before the first share can be worked out, hence two passes. With a
// mass of 100 and shapes of volume 1 and 3 the members get 25 and 75. On false the members made so
// far are already listed, so the caller's Remove reaches them.
bool CompositeObj::CreateMembers()
{
    float total = 0.0f;
    for (const tkx::NodeShape& shape : m_memberModel.model->m_NodeShapes)
        total += Volume(shape);
    for (const tkx::NodeShape& shape : m_memberModel.model->m_NodeShapes) {
        GeomObj* member = MemberModel::CreateMember();
        if (!member)
            return false;
        // Shapes without volume would divide by zero; their members get a mass of 0.
        const float share = total > 0.0f ? m_mass * Volume(shape) / total : 0.0f;
        if (shape.kind == tkx::PhysicShape::SPHERE)
            member->SetSphereGeom(shape.size.x, share, 1.0f);
        else
            member->SetBoxGeom(shape.size.x, shape.size.y, shape.size.z, share, 1.0f, false);
        // The node's placement in the model, carried into the world by the matrix the model had on
        // creation. Position and rotation of the shape are then applied inside it.
        const CMatrix nodeWorld =
            CMatrix::Multiply(m_memberModel.instance->GetNodeTransform(shape.node), m_initialNodeMatrix);
        member->SetPosition(TranslationOf(CMatrix::Multiply(CMatrix::Translation(shape.position), nodeWorld)));
        Quaternion rotation;
        rotation.FromMatrix(CMatrix::Multiply(shape.rotation.ToMatrix(), nodeWorld));
        member->SetRotation(rotation);
        m_members.push_back(member->GetId());
        member->SetParent(GetId(), false);
    }
    return true;
}

// The order matters: FitToMembers gives the origin that PoseSkeleton subtracts, and the skinned
// meshes are updated from the finished pose. The timer comes last because it may remove the
// object.
void CompositeObj::Update(float dt, int)
{
    if (!m_enabled || (GetFlags() & (OF_DEAD | OF_REMOVED)) || GetParentRepository() || !m_memberModel.instance ||
        !m_memberModel.model || !m_memberModel.node)
        return;
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    m_origin = m_memberModel.FitToMembers(m_members);
    if (SceneGraph* graph = GetSceneGraph())
        graph->RelinkToGrid(m_memberModel.node, false);
    PoseSkeleton(frame);
    m_memberModel.UpdateSkinnedMeshes();
    SettleMembers();
    UpdateDeadTimer(dt, frame);
}

// Works in two passes. Nodes with a member take its placement and are stamped with the frame; the
// remaining nodes then follow their parents through their own rotation and position. The resulting
// matrices are relative to m_origin.
void CompositeObj::PoseSkeleton(int frame)
{
    tkx::Vector<tkx::NodeTransform>& pose = m_memberModel.instance->m_Pose;
    const int nodeCount = int(pose.size());
    const CMatrix toOrigin = CMatrix::Translation(-m_origin);
    const tkx::Vector<tkx::NodeShape>& shapes = m_memberModel.model->m_NodeShapes;
    for (int i = 0; i < int(m_members.size()) && i < int(m_volumeInverse.size()) && i < int(shapes.size()); ++i) {
        const GeomObj* member = GetMember(i);
        const int node = shapes[size_t(i)].node;
        if (!member || node < 0 || node >= nodeCount)
            continue;
        CMatrix world;
        world.SetRotationTranslation(member->GetRotation(), member->GetPosition());
        tkx::NodeTransform& transform = pose[size_t(node)];
        // Undoes the shape's offset within its node. The member's world matrix is shape times
        // node, so inverse shape times that leaves the node's world matrix, and toOrigin then
        // makes it relative to m_origin.
        transform.matrix = CMatrix::Multiply(CMatrix::Multiply(m_volumeInverse[size_t(i)], world), toOrigin);
        transform.stamp = frame;
    }
    const CMatrix rootPlacement = CMatrix::Multiply(m_initialNodeMatrix, toOrigin);
    for (int node = 0; node < nodeCount; ++node) {
        tkx::NodeTransform& transform = pose[size_t(node)];
        if (transform.stamp == frame)
            continue;
        CMatrix local;
        local.SetRotationTranslation(transform.rotation, transform.position);
        if (transform.parent >= 0 && transform.parent < nodeCount) {
            // Reads the parent's matrix as already done for this frame. A parent that no member
            // drives must therefore stand before its children in the pose list.
            transform.matrix = CMatrix::Multiply(local, pose[size_t(transform.parent)].matrix);
            continue;
        }
        // A root no member drives stays where the model stood when it broke.
        transform.matrix = CMatrix::Multiply(local, rootPlacement);
        // The standing part is no member, so the bounds are widened by the model's own box, moved
        // to where the model stood relative to the present origin. If it stood at x = 10 and the
        // origin is now 12, the shift is -2 and a model minimum of -1 becomes -3.
        const CVector shift = TranslationOf(m_initialNodeMatrix) - m_origin;
        const tkx::AnimatedModel& model = *m_memberModel.model;
        tkx::AnimatedModelInstance& instance = *m_memberModel.instance;
        instance.m_BoundsMin = CVector(std::min(instance.m_BoundsMin.x, model.m_BoundsMin.x + shift.x),
                                       std::min(instance.m_BoundsMin.y, model.m_BoundsMin.y + shift.y),
                                       std::min(instance.m_BoundsMin.z, model.m_BoundsMin.z + shift.z));
        instance.m_BoundsMax = CVector(std::max(instance.m_BoundsMax.x, model.m_BoundsMax.x + shift.x),
                                       std::max(instance.m_BoundsMax.y, model.m_BoundsMax.y + shift.y),
                                       std::max(instance.m_BoundsMax.z, model.m_BoundsMax.z + shift.z));
    }
}

// Each member rests on its own: slow frames are counted, not consecutive ones, and from the
// third on a slow member on the ground leaves collision while one on something else only sleeps.
void CompositeObj::SettleMembers()
{
    for (int i = 0; i < int(m_members.size()); ++i) {
        GeomObj* member = GetMember(i);
        // Sleeping members are left alone, so one at rest is not counted further until something
        // wakes it.
        if (!member || !(member->GetState() & PS_BODY_AWAKE))
            continue;
        if (member->GetLinearVelocity().LengthSq() >= kSlowLinearSpeedSquared ||
            member->GetAngularVelocity().LengthSq() >= kSlowAngularSpeedSquared)
            continue;
        member->IncIdleSteps();
        // Two slow frames give counts of 1 and 2 and pass on; the third reaches 3 and the member
        // is put to rest. The count is not reset here when the member speeds up.
        if (member->GetIdleSteps() < kSlowFramesBeforeRest)
            continue;
        const CVector p = member->GetPosition();
        // The distance is taken both ways, so a member sunk slightly into the terrain counts as
        // grounded too. At height 5.15 over terrain at 5.0 the gap is 0.15 and the member is on
        // the ground.
        if (std::fabs(p.y - GetLiveTerrainHeight(p.x, p.z)) < kOnGroundHeight) {
            member->Deactivate();
            member->SuspendCollision(true);
        } else {
            member->DeactivateBody();
        }
    }
}

void CompositeObj::UpdateDeadTimer(float dt, int frame)
{
    if (!m_deadTimeActive)
        return;
    m_deadTimer -= dt;
    m_timeToCollideWithNpc -= dt;
    // Opacity falls evenly with the time left: 1 of 4 remaining gives 0.25. A dead time of 0 would
    // divide by zero and gives 0 instead, and the clamp holds 0 once the timer runs below zero.
    const float opacity = m_deadTime > 0.0f ? std::clamp(m_deadTimer / m_deadTime, 0.0f, 1.0f) : 0.0f;
    SetTransparencyOfTree(m_memberModel.node, opacity);
    if (m_deadTimer > 0.0f)
        return;
    // With the visibility test on, debris seen in the previous frame stays although its time is
    // up. The timer goes on falling and the question is asked again at the next update.
    if (!m_testVisibility || m_memberModel.node->GetVisibleFrame() != frame - 1)
        Remove();
}

// Wakes the members and lets them into the main collision space. The contacts with that space are
// gathered first, while the members are still in the secondary one, so each is tested against a
// space it is not part of.
void CompositeObj::ApplyPendingChanges()
{
    SetDisabled(false);
    // ODE accepts a space where a geom is expected, which is why the space can be cast and tested
    // against a single member.
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i); member && member->GetGeom())
            phys::SpaceCollide2(member->GetGeom()->GetGeom(), reinterpret_cast<dGeomID>(g_MainCollisionSpace),
                                nullptr, &DynamicScene::NearCallback);
    MoveMembersToMainSpace();
}

// Calling it again restarts the fade from full opacity. The object is put on the update list
// because the timer runs in Update, and there only while the object is enabled.
void CompositeObj::StartDeadTimer(float deadTime, float timeToCollideWithNpc, bool testVisibility)
{
    m_deadTimer = m_deadTime = deadTime;
    m_deadTimeActive = true;
    m_timeToCollideWithNpc = timeToCollideWithNpc;
    m_testVisibility = testVisibility;
    if (theObjects)
        theObjects->AddToUpdateList(this);
}

// Pushes each member away from the point with the same strength whatever its distance. The
// vertical part is made positive, so members below the point are thrown up as well: for an offset
// of (3, -4, 0) and force 10 the impulse is (6, 8, 0).
void CompositeObj::ApplyBlowImpulse(const CVector& point, float force)
{
    for (int i = 0; i < int(m_members.size()); ++i) {
        GeomObj* member = GetMember(i);
        if (!member || !member->GetGeom())
            continue;
        const CVector d = ToVector(dGeomGetPosition(member->GetGeom()->GetGeom())) - point;
        const float f = 1.0f / std::sqrt(d.LengthSq() + kDirectionEpsilon);
        member->AddImpulse(CVector(d.x * f * force, std::fabs(d.y * f) * force, d.z * f * force));
        // Three draws are taken before the mass is looked at, so the number consumed does not
        // depend on it. Normalised, they give the axis of the spin.
        const float a = float(tkx::Rand()), b = float(tkx::Rand()), c = float(tkx::Rand());
        const float g = 1.0f / std::sqrt(c * c + b * b + a * a + kDirectionEpsilon);
        const float mass = member->GetMass();
        // The spin's speed is force over mass, 2 for a force of 10 and a mass of 5. A member
        // without mass is left out because of the division.
        if (mass > 0.0f)
            member->SetAngularVelocity(CVector(c * g, b * g, a * g) * (force / mass));
    }
}

// The flag stops Update as a whole, so a disabled object also keeps its pose and its dead timer
// still. Enabling activates the members again, those that had come to rest included.
void CompositeObj::SetDisabled(bool disabled)
{
    m_enabled = !disabled;
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i)) {
            if (disabled)
                member->Deactivate();
            else
                member->Activate();
        }
}

void CompositeObj::MoveMembersToMainSpace()
{
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            member->SetSpace(g_MainCollisionSpace);
}

void CompositeObj::MoveMembersToSecondarySpace()
{
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            member->SetSpace(g_SecondSpace);
}

// Fixes together members that touch or nearly touch. A slightly enlarged copy of one member's box
// is tested against the other members, and a contact gives the pair a fixed joint. A member that
// is not a box starts no test but can still be found by a box.
void CompositeObj::JoinTouchingMembers()
{
    // One probe geom is made on first use and kept; its place, rotation and size are set anew for
    // each test.
    if (!m_probe)
        m_probe.reset(BoxGeom::Create(nullptr, CVector(1.0f, 1.0f, 1.0f), nullptr));
    m_fixedJoints.clear();
    m_joinedPairs.clear();
    const dGeomID probe = m_probe->GetGeom();
    for (int p = 0; p < int(m_members.size()); ++p) {
        const GeomObj* first = GetMember(p);
        const auto* box = first ? dynamic_cast<const BoxGeom*>(first->GetGeom()) : nullptr;
        if (!box)
            continue;
        // A pair joined as (0, 2) is not joined again when 2 is the first member. If 0 found no
        // contact with 2, the test is repeated from the side of 2 with its own box.
        for (int q = 0; q < int(m_members.size()); ++q) {
            const GeomObj* second = GetMember(q);
            if (p == q || !second || !second->GetGeom() ||
                std::find(m_joinedPairs.begin(), m_joinedPairs.end(), std::make_pair(q, p)) != m_joinedPairs.end())
                continue;
            const dGeomID geom = box->GetGeom();
            const dReal* at = dGeomGetPosition(geom);
            phys::GeomSetPosition(probe, at[0], at[1], at[2]);
            dQuaternion turn;
            dGeomGetQuaternion(geom, turn);
            phys::GeomSetQuaternion(probe, turn);
            // The growth bridges small gaps and the lower limit keeps thin plates testable. A box
            // of 2 by 0.05 by 1 is probed as 2.2 by 0.1 by 1.1, since 0.055 lies below the limit.
            const CVector lengths = box->GetLengths() * kProbeGrowth;
            m_probe->SetLengths(CVector(std::max(lengths.x, kSmallestProbeSide), std::max(lengths.y, kSmallestProbeSide),
                                        std::max(lengths.z, kSmallestProbeSide)));
            dContactGeom contact;
            // One contact is enough to know that the two meet; its position is not used.
            if (phys::Collide(probe, second->GetGeom()->GetGeom(), 1, &contact, sizeof(contact)) <= 0)
                continue;
            // Created outside a joint group, so emptying a group does not destroy it. Its index in
            // m_fixedJoints matches that of the pair in m_joinedPairs.
            const dJointID joint = dJointCreateFixed(g_World, nullptr);
            m_joinedPairs.emplace_back(p, q);
            m_fixedJoints.push_back(joint);
            dJointAttach(joint, first->GetBody(), second->GetBody());
            // Must follow the attach, because ODE records here the relative placement of the
            // attached bodies that the joint will hold.
            dJointSetFixed(joint);
        }
    }
}

}  // namespace ai
