// RopeObj: construction, the rope between its posts and its breaking into a broken rope.
#include "GameLogic/Objects/RopeObj.h"

#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/RopeObjPrototypeInfo.h"

namespace ai {

// Places a rope model between two posts and swaps it for a jointed broken rope when a post gives
// way. PostBuild runs BuildRope, which resolves both posts, registers the rope with breakable ones
// and sets the node's origin, rotation and scale. Break later reads that placement and m_stretch
// back to build the broken rope in the same spot, so it needs a rope that BuildRope has finished.
// Both do nothing unless there are exactly two posts.
tkx::Class RopeObj::s_class = {"RopeObj", sizeof(RopeObj), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

namespace {

// A tie point this close to the world origin counts as unset.
constexpr float kLeastTieDistanceSq = 0.01f;
// The mass of a broken rope's members together.
constexpr float kBrokenRopeMass = 1.0f;

BreakableObject* AsBreakable(Obj* obj)
{
    return obj && obj->IsKindOf(BreakableObject::StaticClass()) ? static_cast<BreakableObject*>(obj) : nullptr;
}

}  // namespace

Obj* RopeObjPrototypeInfo::CreateObject() const
{
    return new RopeObj(this);
}

RopeObj::RopeObj(const RopeObjPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    Deactivate();
    SuspendCollision(true);
}

const RopeObjPrototypeInfo* RopeObj::GetRopePrototype() const
{
    // The cast holds because the constructor accepts no other kind of prototype.
    return static_cast<const RopeObjPrototypeInfo*>(GetPrototypeInfo());
}

SgNode* RopeObj::GetRopeNode() const
{
    return GetPhysicBody() ? GetPhysicBody()->GetNode() : nullptr;
}

void RopeObj::PostBuild()
{
    // The base step goes first: BuildRope works on the physic body's node and silently does
    // nothing without one.
    SimplePhysicObj::PostBuild();
    BuildRope();
}

void RopeObj::GetPositionOut(CVector& out) const
{
    PhysicObj::GetPositionOut(out);
}

// The text is joined directly to the name, so callers begin it with a space. The rope is removed
// here, so a caller must return at once.
void RopeObj::Fail(const char* what)
{
    tkx::LogLine(tkx::LOG_ERROR, "Rope " + GetName() + what);
    Remove();
}

bool RopeObj::ResolvePost(RopePost& post)
{
    // An object name wins over a node path when a post has both.
    if (!post.serverObjName.IsEmpty()) {
        Obj* obj = theObjects ? theObjects->GetEntityByObjName(post.serverObjName.c_str()) : nullptr;
        if (!obj)
            return false;
        post.objectId = obj->GetId();
        // Registration lets the post find this rope when it breaks.
        if (BreakableObject* breakable = AsBreakable(obj))
            breakable->AddRopeId(GetId());
        // An object without a physic body is still a valid post; its node just stays null.
        if (obj->IsKindOf(SimplePhysicObj::StaticClass()))
            if (const SimplePhysicBody* body = static_cast<SimplePhysicObj*>(obj)->GetPhysicBody())
                post.node = body->GetNode();
        return true;
    }
    SceneGraph* graph = GetSceneGraph();
    if (post.nodesNameHierarchy.empty() || !graph)
        return false;
    post.node = graph->FindNodeByPath(post.nodesNameHierarchy);
    return post.node != nullptr;
}

void RopeObj::BuildRope()
{
    SgNode* node = GetRopeNode();
    if (!node || m_posts.size() != 2)
        return;
    const CVector first = m_posts[0].tiePos, second = m_posts[1].tiePos;
    // Squared lengths are compared, so the limit of 0.01 means a distance of 0.1 from the origin.
    if (first.LengthSq() < kLeastTieDistanceSq || second.LengthSq() < kLeastTieDistanceSq)
        return Fail(" has wrong post tie pose(s)");
    for (RopePost& post : m_posts)
        if (!ResolvePost(post))
            return Fail(" has wrong post names");
    const tkx::AnimatedModel* model = GetItemModel(GetNodeItem(node));
    const float length = model ? model->m_BoundsMax.z - model->m_BoundsMin.z : 0.0f;
    // A model without length along z cannot be stretched to span the posts.
    if (!(length > 0.0f))
        return Fail(" couldn't get the model");
    node->SetOrigin(first);
    Quaternion rotation;
    // LookAt yields a view rotation, from world to local. Transposing a rotation inverts it, which
    // gives the local-to-world turn the node needs.
    rotation.FromMatrix(CMatrix::LookAt(second, first, CVector(0.0f, 1.0f, 0.0f)).Transposed());
    node->SetRotation(rotation);
    // For tie points 12 apart and a model 4 long the stretch is 3. It is kept in a member because
    // Break hands it to the broken rope.
    m_stretch = (second - first).Length() / length;
    node->SetScale(CVector(1.0f, 1.0f, m_stretch));
    node->Update(true, false);
    if (SceneGraph* graph = GetSceneGraph())
        graph->RelinkToGrid(node, true);
}

void RopeObj::Break(ObjId breakingId, bool keepTied)
{
    SgNode* node = GetRopeNode();
    const CStr& brokenModel = GetRopePrototype()->GetBrokenModel();
    if (brokenModel.IsEmpty() || !node || m_posts.size() != 2 || !theObjects)
        return;
    QueueDeactivate();
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->FindPrototypeId(CStr("brokenRope")) : -1;
    // The cast gives null both when no object was made and when it is not a JointedObj. The rope
    // then disappears without leaving a broken one.
    auto* broken = dynamic_cast<JointedObj*>(
        theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1)));
    if (!broken) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: no broken rope can be made for Rope " + GetName());
        Remove();
        return;
    }
    broken->SetAsRope(true);
    broken->CreateFromModel(brokenModel, node->GetOrigin(), node->GetRotation(), kBrokenRopeMass, nullptr, m_stretch);
    theObjects->AddToPendingList(broken);
    for (size_t i = 0; i < m_posts.size(); ++i) {
        BreakableObject* post = AsBreakable(theObjects->GetEntityByObjId(m_posts[i].objectId));
        // A breakable post that still stands is given the broken rope's id, as it was given this
        // rope's id in ResolvePost.
        if (post && post->GetId() != breakingId)
            post->AddRopeId(broken->GetId());
        ObjId attach = INVALID_ID;
        // If post 0 breaks without keepTied, it is skipped and only "LP_PART02" is pinned, so that
        // end hangs free. With keepTied both ends are pinned, and the joint of post 0 is attached
        // to the breaking object instead of INVALID_ID.
        if (post && post->GetId() == breakingId) {
            if (!keepTied)
                continue;
            attach = breakingId;
        }
        broken->AddExtraJoint(attach, m_posts[i].tiePos, FormatStr("LP_PART0%d", int(i) + 1));
    }
    broken->StartDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, true);
    // Removal comes last because the node's placement, the posts and the name are read up to here.
    Remove();
}

}  // namespace ai
