// SimplePhysicObj: construction, the frame hooks handed to the body, the mass, the scale and the
// dead timer.
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/SimplePhysicObjScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

#include <cmath>
#include <ode/ode.h>

namespace ai {
namespace {

// The link sphere of an object whose body has no model.
constexpr float kLinkRadiusWithoutModel = 15.0f;

// For a unit quaternion this is the inverse rotation; UpdateBodyMass uses it to get from the
// body's frame back to the model's.
Quaternion Conjugate(const Quaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

}  // namespace

tkx::Class SimplePhysicObj::s_class = {"SimplePhysicObj", sizeof(SimplePhysicObj), &CannotCreateDirectly,
                                       &PhysicObj::StaticClass, -1, g_simplePhysicObjScriptMethods};

SimplePhysicObj::SimplePhysicObj(const SimplePhysicObjPrototypeInfo* prototype) : PhysicObj(prototype)
{
    // The object's own copy, because SetScale rewrites the list in place and must not touch the
    // prototype's.
    m_descriptions = prototype->GetDescriptions();
    m_body = prototype->CreatePhysicBody();
    m_body->SetOwner(this);
    // The scale is uniform, so the x component stands for all three axes.
    const float scale = prototype->GetNodeScale().x;
    if (IsPhysicalScale(scale))
        m_nodeScale = scale;
    else
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: invalid NodeScale %g of ", double(scale)) + Describe());
    // SetScale returns early while the body has no node, which is why m_nodeScale is stored before
    // the call: PostBuild applies the stored value once the node exists.
    SetScale(m_nodeScale, true);
    // Called from a constructor, this virtual runs the version of this class even when a subclass
    // overrides it.
    UpdateBodyMass();
}

SimplePhysicObj::~SimplePhysicObj()
{
    // The object owns its body. Destructors of derived classes run before this and can still use
    // the body; PhysicObj's runs afterwards, when it is gone.
    delete m_body;
}

const SimplePhysicObjPrototypeInfo* SimplePhysicObj::GetSimplePrototype() const
{
    // The cast is unchecked; it rests on the constructor, which accepts no other prototype type.
    return static_cast<const SimplePhysicObjPrototypeInfo*>(GetPrototypeInfo());
}

void SimplePhysicObj::PassToAnotherMap()
{
    PhysicObj::PassToAnotherMap();
    m_body->PassToAnotherMap();
}

void SimplePhysicObj::Remove()
{
    PhysicObj::Remove();
    m_body->Remove();
}

void SimplePhysicObj::Update(float dt, int updateKind)
{
    PhysicObj::Update(dt, updateKind);
    if (!m_deadTimeActive)
        return;
    m_deadTimer -= dt;
    m_timeToCollideWithNpc -= dt;
    // With the visibility test an expired timer keeps counting below zero while the object waits.
    // For example, 0.05 left and a dt of 0.1 give -0.05; if the node was drawn in the previous
    // frame the object stays, and each later update asks again.
    if (m_deadTimer > 0.0f || (m_testVisibility && IsVisible()))
        return;
    // Cleared before Remove, so that a further update of this object does not remove it a second
    // time.
    m_deadTimeActive = false;
    Remove();
}

void SimplePhysicObj::SetBelong(int belong)
{
    PhysicObj::SetBelong(belong);
    m_body->SetBelong(belong);
}

void SimplePhysicObj::SetLogo(int logo)
{
    PhysicObj::SetLogo(logo);
    m_body->SetLogo(logo);
}

void SimplePhysicObj::AddToUpdateList()
{
    PhysicObj::AddToUpdateList();
    m_body->AddToUpdateList();
}

void SimplePhysicObj::RemoveFromUpdateList()
{
    PhysicObj::RemoveFromUpdateList();
    m_body->RemoveFromUpdateList();
}

void SimplePhysicObj::UpdateNodeTransform()
{
    m_body->UpdateNodeTransform();
}

void SimplePhysicObj::RelinkNode()
{
    m_body->RelinkNode();
}

void SimplePhysicObj::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    const SgNode* node = m_body->GetNode();
    // A body without a node passes this test, so its geoms are still drawn.
    if (node && !WasRenderedThisFrame(*node))
        return;
    PhysicObj::DrawDebugGeoms(draw);
    if (!IsOwnSpaceSwitchedOff())
        m_body->DrawDebugGeoms(draw);
}

void SimplePhysicObj::CollectNodes(tkx::Vector<SgNode*>& nodes) const
{
    m_body->CollectNodes(nodes);
}

void SimplePhysicObj::PostBuild()
{
    PhysicObj::PostBuild();
    m_body->PostBuildIfNeeded();
    UpdateBodyMass();
    // Must follow the body's PostBuildIfNeeded, since scaling needs the node. The mass is left
    // out: this brings the node and the geoms to the stored scale without changing the weight.
    SetScale(m_nodeScale, false);
}

void SimplePhysicObj::SetMass(float mass)
{
    m_body->SetMassTotal(mass);
    UpdateBodyMass();
}

// Has to run after each change of the body's mass, as SetMass does, because the rigid body holds
// its own copy of the mass record. The own space is requested first, since the geoms move into it
// in the next step.
void SimplePhysicObj::UpdateBodyMass()
{
    CreateSpace(false);
    m_body->SetSpace(GetOwnSpace());
    dMass mass;
    dMassSetZero(&mass);
    dMassAdd(&mass, &m_body->GetMassRecord());
    SetBodyMass(mass);
    const tkx::AnimatedModel* model = m_body->GetModelData();
    if (!model) {
        SetLinkRadius(kLinkRadiusWithoutModel);
        return;
    }
    // The body's reference point in the model's frame.
    const CVector reference =
        Conjugate(m_body->GetRelativeRotation()).Rotate(CVector(0, 0, 0) - m_body->GetRelativePosition());
    // The sphere is measured around the body's reference point, not the model's origin. That point
    // is the body's zero taken back through the relative placement: with no rotation and a
    // relative position of (0, 2, 0) it lies at (0, -2, 0) in the model's frame.
    SetLinkRadius(BoundingRadius(model->m_BoundsMin, model->m_BoundsMax, reference));
}

void SimplePhysicObj::GetPositionOut(CVector& out) const
{
    out = m_body->GetPosition();
}

void SimplePhysicObj::SuspendCollision(bool permanently)
{
    PhysicObj::SuspendCollision(permanently);
    // Without a space of its own the object's geoms are switched one by one through the body;
    // ResumeCollision mirrors the same condition.
    if (!OwnsSpace())
        m_body->DisableGeoms();
}

void SimplePhysicObj::ResumeCollision(bool permanently)
{
    PhysicObj::ResumeCollision(permanently);
    if (!OwnsSpace())
        m_body->EnableGeoms();
}

void SimplePhysicObj::SetSpace(dSpaceID space)
{
    m_body->SetSpace(space);
    PhysicObj::SetSpace(space);
}

int SimplePhysicObj::GetSkin() const
{
    return m_body->GetSkin();
}

void SimplePhysicObj::SetSkin(int skin)
{
    m_body->SetSkin(skin, false);
}

void SimplePhysicObj::SelectLastSkin()
{
    m_body->SetLastSkin();
}

bool SimplePhysicObj::IsVisible() const
{
    const SgNode* node = m_body->GetNode();
    // At frame count 100 a node last seen in frame 99 counts as visible, one last seen in frame 98
    // does not. A body without a node is never visible, so it does not hold up the dead timer.
    return node && node->GetPreviousVisibleFrame() + 1 == tkx::g_Kernel->GetTimer()->GetFrameCount();
}

void SimplePhysicObj::ShowContour(uint32_t color, float width)
{
    if (SceneGraph* graph = GetSceneGraph())
        graph->SetNodeHighlight(m_body->GetNode(), color, width);
}

void SimplePhysicObj::HideContour()
{
    if (SceneGraph* graph = GetSceneGraph())
        graph->ClearNodeHighlight(m_body->GetNode());
}

void SimplePhysicObj::SetDeadTimer(float time, float timeToCollideWithNpc, bool testVisibility)
{
    // An infinite time would never run out, and a NaN fails the "above 0" test in Update, which
    // would let the object be removed at once. A refused call leaves a timer that is already
    // running unchanged.
    if (!std::isfinite(time) || !std::isfinite(timeToCollideWithNpc)) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: invalid dead timer %g, %g for ", double(time),
                                               double(timeToCollideWithNpc)) + Describe());
        return;
    }
    m_deadTimer = time;
    m_timeToCollideWithNpc = timeToCollideWithNpc;
    m_testVisibility = testVisibility;
    m_deadTimeActive = true;
    // The countdown happens in Update, so the object has to be in the update list. A time of 0 or
    // less expires at the next update.
    if (theObjects)
        theObjects->AddToUpdateList(this);
}

void SimplePhysicObj::SetNodeAction(int action, bool force)
{
    m_body->SetNodeAction(action, force);
}

void SimplePhysicObj::SetNextForAnimation(int action, int nextAction)
{
    m_body->SetNextForAnimation(action, nextAction);
}

void SimplePhysicObj::StartFading(float delay, float duration)
{
    m_body->StartFading(delay, duration);
}

void SimplePhysicObj::SetScale(float scale, bool scaleMass)
{
    if (!IsPhysicalScale(scale)) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: invalid scale %g for ", double(scale)) + Describe());
        return;
    }
    SgAnimatedModelNode* node = m_body->GetNode();
    if (!node)
        return;
    // The change is measured against the node's present scale, not m_nodeScale, which callers may
    // already have set to the new value. From 2 to 3 the factor is 1.5, so a size of 4 becomes 6
    // and the mass grows 3.375 times. Repeating the call gives a factor of 1 and does nothing.
    const float factor = scale / node->GetScale().x;
    if (std::fabs(factor - 1.0f) < 0.00001f)
        return;
    for (GeomDescription& description : m_descriptions) {
        description.position = description.position * factor;
        description.size = description.size * factor;
        description.radius *= factor;
    }
    m_body->ScaleGeoms(m_descriptions, factor);
    FollowFirstDescription();
    // Mass follows volume, hence the cube; SetMass also passes the result on to the rigid body.
    if (scaleMass)
        SetMass(GetMass() * factor * factor * factor);
    node->Update(false, true);
    node->SetScale(CVector(scale, scale, scale));
    node->Update(false, true);
    if (SceneGraph* graph = GetSceneGraph())
        graph->RequestNodeUpdate(node);
    m_nodeScale = scale;
}

void SimplePhysicObj::SetGeomDescriptions(const GeomDescriptions& descriptions)
{
    m_descriptions = descriptions;
    m_body->RebuildGeomsFrom(m_descriptions);
    // The rebuilt geoms come in the main space; they belong in the object's own.
    if (OwnsSpace())
        m_body->SetSpace(GetOwnSpace());
    FollowFirstDescription();
}

void SimplePhysicObj::SetScaledGeomDescriptions(const GeomDescriptions& descriptions, float scale)
{
    // The list is stored as given: unlike in SetScale, the factor goes to the body alone, and the
    // node and m_nodeScale stay as they are.
    m_descriptions = descriptions;
    m_body->ScaleGeoms(m_descriptions, scale);
    FollowFirstDescription();
}

void SimplePhysicObj::TakeGeomDescriptionsFromBody()
{
    m_descriptions = m_body->GetDescriptions();
    FollowFirstDescription();
}

// Keeps the mass offset in step with the list, so code that replaces or scales m_descriptions
// after construction has to call it. An empty list leaves the previous offset in place.
void SimplePhysicObj::FollowFirstDescription()
{
    if (!m_descriptions.empty())
        SetMassOffset(m_descriptions.front().position);
}

}  // namespace ai
