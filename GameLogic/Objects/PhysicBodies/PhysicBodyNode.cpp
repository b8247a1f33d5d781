// PhysicBody: the scene node that shows the model, its actions, skin, configuration, light
// states and transparency, showing and hiding, and the moves of the node.
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/MeshMaterialManager.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DebugCounter.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include <algorithm>

namespace ai {
namespace {

// The mode SetNodeAlpha selects on a node before it sets the transparency value.
constexpr int kTransparencyByValue = 3;
// Valid actions run from 0 to 31. Numbers outside that range are stored by SetAnimAction and
// SetEffectAction but not sent to the node.
constexpr int kActionCount = 32;

// Counts the relinks RelinkNode really performs, not the requests for them. RegisterProperties
// registers it.
DebugCounter g_nodeRelinks("node relinks in server");

// The parameter on the node and on every node below it.
void SetOnSubtree(SgNode* top, int id, const void* value)
{
    top->SetParam(id, value);
    ForEachNodeBelow(top, [&](SgNode* node) { node->SetParam(id, value); });
}

bool IsAction(int action)
{
    return action >= 0 && action < kActionCount;
}

// The kind is checked before the cast, so an object that is not a PhysicBody simply has no owner
// here.
Obj* OwnerOfBody(Obj* part)
{
    return part->IsKindOf(PhysicBody::StaticClass()) ? static_cast<PhysicBody*>(part)->GetOwner() : nullptr;
}

}  // namespace

void PhysicBody::RegisterProperties()
{
    SetPartOwnerGetter(&OwnerOfBody);
    g_nodeRelinks.Register();
}

// A body without an id of its own is represented by its owner, both in the node's body word and in
// the queue of moved nodes.
ObjId PhysicBody::NodeObjectId() const
{
    return GetId() != INVALID_ID ? GetId() : GetOwnerId();
}

// Must run again whenever m_node is replaced, because the word is kept on the node. ReleaseNode
// sets it back to 0.
void PhysicBody::SetBodyWord()
{
    if (!m_node)
        return;
    const int32_t word = NodeObjectId();
    m_node->SetParam(kBodyWordParam, &word);
}

void PhysicBody::ReleaseNode()
{
    m_hiddenParent = nullptr;
    if (!m_node)
        return;
    const int32_t none = 0;
    m_node->SetParam(kBodyWordParam, &none);
    // The member is cleared before the node goes, so nothing that runs during the removal can
    // reach the node through this body. With no scene graph to remove it, the body deletes the
    // node itself.
    SgNode* node = m_node;
    m_node = nullptr;
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveNode(&node);
    else
        delete node;
    OnNodeReleased();
}

// Forgets the node without destroying it or clearing its body word, for a node that is no longer
// this body's to release. Unlike ReleaseNode, it calls OnNodeReleased even if there was no node.
void PhysicBody::GiveUpNode()
{
    m_hiddenParent = nullptr;
    m_node = nullptr;
    OnNodeReleased();
}

void PhysicBody::ReloadNode()
{
    CVector position;
    Quaternion rotation;
    // The pose is taken before the old node is released and is put on the new one below. Each
    // early return after this point leaves the body without a node but keeps its model name, so a
    // later reload can try again.
    GetWorldPose(position, rotation);
    ReleaseNode();
    SceneGraph* graph = GetSceneGraph();
    if (!m_nodeWanted || m_modelName.IsEmpty() || !tkx::APP0 || !graph || GetModelItem(m_modelName) < 0)
        return;
    SgNode* created = tkx::APP0->CreateNodeFromHandle(tkx::APP0->GetServerItemHandle(m_modelName));
    if (!created)
        return;
    // m_node is typed as an animated model node, so a node of another kind is destroyed here
    // instead of being cast.
    if (!created->IsKindOf(SgAnimatedModelNode::StaticClass())) {
        graph->DestroyNode(&created);
        return;
    }
    m_node = static_cast<SgAnimatedModelNode*>(created);
    graph->GetRoot()->AddChild(m_node);
    SetBodyWord();
    m_node->SetScale(CVector(1.0f, 1.0f, 1.0f));
    m_node->Update(false, true);
    m_node->SetOrigin(position);
    m_node->SetRotation(rotation);
    // A new node knows nothing of the stored state, so the action, effect, configuration, belong
    // and logo are sent again. This has to follow the assignment of m_node, without which the
    // setters only store. The action is forced so that it is sent even if the node already reports
    // it.
    SetAnimAction(m_animAction, true);
    SetEffectAction(m_effectAction);
    SetCfg(m_cfg);
    const int32_t belong = GetBelong(), logo = GetLogo();
    m_node->SetParam(MeshMaterialManager::kBelongParam, &belong);
    m_node->SetParam(MeshMaterialManager::kLogoParam, &logo);
    m_modelId = m_node->GetServerItem();
    if (gDynamicScene)
        gDynamicScene->LinkObjectNodes(this);
}

bool PhysicBody::SetNode(SgNode* node)
{
    // Null is accepted and leaves the body with no node and an empty model name. The kind is
    // checked before ReleaseNode, so a rejected node leaves the present one in place.
    const bool modelNode = !node || node->IsKindOf(SgAnimatedModelNode::StaticClass());
    if (!tkx::Assert(modelNode, "IS_KIND_OF( m_Node, SgAnimatedModelNode )"))
        return false;
    ReleaseNode();
    m_node = static_cast<SgAnimatedModelNode*>(node);
    if (!m_node) {
        m_modelName = CStr();
        return true;
    }
    SetBodyWord();
    const DataServer* models = SceneModelsServer();
    m_modelName = models ? models->GetItemName(m_node->GetServerItem()) : CStr();
    return true;
}

// The caller must have checked that m_node is set. The pose changes at once, but the grid is
// brought up to date later by RelinkNode, so several moves in a row can cost a single relink.
void PhysicBody::SetNodeTransform(const CVector& position, const Quaternion& rotation)
{
    tkx::AssertMainThread();
    m_node->SetOrigin(position);
    m_node->SetRotation(rotation);
    m_nodeRelinkPending = true;
    const ObjId id = NodeObjectId();
    if (theObjects && id != INVALID_ID)
        theObjects->QueueMovedNode(id);
}

void PhysicBody::UpdateNodeTransform()
{
    if (!m_node)
        return;
    CVector position;
    Quaternion rotation;
    GetWorldPose(position, rotation);
    SetNodeTransform(position, rotation);
}

void PhysicBody::RelinkNode()
{
    SceneGraph* graph = GetSceneGraph();
    // When the node is not in the grid the pending flag stays set, so a later call can still do
    // the relink.
    if (!m_nodeRelinkPending || !m_node || !graph || !graph->IsLinkedToGrid(m_node))
        return;
    g_nodeRelinks.Add();
    graph->RelinkToGrid(m_node, false);
    m_nodeRelinkPending = false;
}

void PhysicBody::CollectNodes(tkx::Vector<SgNode*>& nodes) const
{
    if (m_node)
        nodes.push_back(m_node);
}

void PhysicBody::PostBuild()
{
    // The node must come first: restoring the animation time needs a playing animation, and an
    // inactive body needs a node to hide.
    ReloadNode();
    if (m_curAnimTime > 0)
        SetNodeAnimTime(m_node, m_curAnimTime);
    if (!(GetFlags() & OF_ACTIVE))
        RemoveFromUpdateList();
    // Clamping is off so that a saved last skin survives. With 4 skins the clamp would turn 3 into
    // 2.
    SetSkin(m_skinNumber, true);
}

void PhysicBody::PassToAnotherMap()
{
    tkx::LogLine(tkx::LOG_INFO,
                 CStr("Object is ") + ((GetFlags() & OF_ACTIVE) ? "" : "NOT") + " visible in SetPassed...");
    Obj::PassToAnotherMap();
    // The node goes and the item number is reset. ReloadNode sets both again when it succeeds.
    ReleaseNode();
    m_modelId = -1;
}

void PhysicBody::SetBelong(int belong)
{
    Obj::SetBelong(belong);
    if (m_node)
        m_node->SetParam(MeshMaterialManager::kBelongParam, &belong);
}

void PhysicBody::SetLogo(int logo)
{
    Obj::SetLogo(logo);
    if (m_node)
        m_node->SetParam(MeshMaterialManager::kLogoParam, &logo);
}

void PhysicBody::AddToUpdateList()
{
    Obj::AddToUpdateList();
    EnableGeoms();
    ShowNode();
}

// The counterpart of AddToUpdateList: the geoms are disabled and the node leaves both the grid and
// its parent, but it is kept for ShowNode.
void PhysicBody::RemoveFromUpdateList()
{
    Obj::RemoveFromUpdateList();
    DisableGeoms();
    SetGeomsContactsStatic();
    HideNode();
}

void PhysicBody::ShowNode()
{
    SceneGraph* graph = GetSceneGraph();
    if (!m_node || !graph)
        return;
    // Set only while the node is detached by HideNode, so repeated calls do not add the node to
    // its parent twice. The node is attached before it is linked to the grid and updated.
    if (m_hiddenParent) {
        m_hiddenParent->AddChild(m_node);
        m_hiddenParent = nullptr;
    }
    graph->LinkToGrid(m_node);
    m_node->Update(false, true);
    graph->RequestNodeUpdate(m_node);
}

void PhysicBody::HideNode()
{
    SceneGraph* graph = GetSceneGraph();
    if (!m_node || !graph)
        return;
    graph->UnlinkFromGrid(m_node);
    // The parent is remembered before the node is detached. A second call in a row finds no parent
    // and must not overwrite the one already stored.
    if (!m_hiddenParent)
        m_hiddenParent = m_node->GetParentNode();
    if (Object* parent = m_node->GetParent())
        parent->RemoveChild(m_node);
}

void PhysicBody::SetSkin(int skin, bool noClamp)
{
    if (!noClamp)
        skin = std::clamp(skin, 0, std::max(GetSkinCount() - 2, 0));
    m_skinNumber = skin;
    if (m_node)
        m_node->SetParam(model_node::kSkin, &skin);
}

void PhysicBody::SetLastSkin()
{
    SetSkin(GetSkinCount() - 1, true);
}

int PhysicBody::GetSkin() const
{
    // The node's own skin takes precedence; the stored number answers only while there is no node.
    return m_node ? m_node->GetSkin() : m_skinNumber;
}

int PhysicBody::GetSkinCount() const
{
    return GetNodeSkinCount(m_node);
}

// Records one number as both the animation and the effect action and sends it through a single
// parameter. Without force, nothing is sent if that action is already playing.
void PhysicBody::SetNodeAction(int action, bool force)
{
    m_animAction = action;
    m_effectAction = action;
    if (!m_node || (!force && GetNodeAction() == action))
        return;
    const int32_t value = action;
    SetOnSubtree(m_node, model_node::kAction, &value);
}

void PhysicBody::SetNextForAnimation(int action, int nextAction)
{
    tkx::AnimatedModel* model = GetModelData();
    // This changes the model data of the server item, not the state of this node's instance. A
    // next action of -1 is accepted as well as 0 to 31.
    if (model && IsAction(action) && nextAction >= -1 && nextAction < kActionCount)
        model->SetNextAction(action, nextAction);
}

void PhysicBody::SetAnimAction(int action, bool force)
{
    // Stored before the checks, so an action set while there is no node is not lost: ReloadNode
    // sends it.
    m_animAction = action;
    if (!IsAction(action) || !m_node || (!force && GetNodeAction() == action))
        return;
    const int32_t value = action;
    SetOnSubtree(m_node, model_node::kPlayAction, &value);
}

void PhysicBody::SetEffectAction(int action)
{
    m_effectAction = action;
    if (!IsAction(action) || !m_node)
        return;
    const int32_t value = action;
    SetOnSubtree(m_node, model_node::kFirstAction, &value);
}

void PhysicBody::SetCfg(int cfg)
{
    m_cfg = cfg;
    if (m_node)
        m_node->SetParam(model_node::kConfiguration, &cfg);
}

tkx::AnimatedModel* PhysicBody::GetModelData() const
{
    return m_node ? GetItemModel(m_node->GetServerItem()) : nullptr;
}

void PhysicBody::SetAnimationStopped(bool stopped)
{
    m_animationIsStopped = stopped;
    SceneGraph* graph = GetSceneGraph();
    if (!m_node || !graph)
        return;
    if (stopped) {
        graph->UnregisterNode(m_node);
        return;
    }
    // The time stamp is renewed before the node is registered again, so that the time spent
    // stopped is not counted as animation time.
    const int32_t now = int32_t(tkx::g_Kernel->GetTimer()->GetCurrentTime());
    m_node->SetParam(model_node::kLastAnimatedTime, &now);
    graph->RegisterNode(m_node);
}

// The result is -1 when there is no node, no instance or no playing animation. No valid action
// equals it, so an unforced SetAnimAction then goes through.
int PhysicBody::GetNodeAction() const
{
    const tkx::AnimatedModelInstance* instance = m_node ? m_node->GetInstance() : nullptr;
    const tkx::ModelAnimation* animation = instance ? instance->PlayingAnimation() : nullptr;
    return animation ? animation->actionId : -1;
}

int PhysicBody::GetCurrentAction() const
{
    const tkx::AnimatedModelInstance* instance = m_node ? m_node->GetInstance() : nullptr;
    return instance && instance->m_PlayState == 1 ? -1 : GetNodeAction();
}

int PhysicBody::GetNodeAnimFrame() const
{
    // The namespace must be spelled out, because inside the class the member of the same name
    // hides the free function.
    return ai::GetNodeAnimFrame(m_node);
}

bool PhysicBody::HasMeshVariants(int groupIndex) const
{
    const tkx::AnimatedModel* model = GetModelData();
    // The negative test has to come before the conversion to size_t, which would turn -1 into a
    // huge index.
    if (!model || groupIndex < 0 || size_t(groupIndex) >= model->m_ConfigurationGroups.size())
        return false;
    return model->m_ConfigurationGroups[size_t(groupIndex)].variants.size() != 1;
}

void PhysicBody::SetLightState(const tkx::Vector<int32_t>& states)
{
    if (!m_node)
        return;
    if (m_owner && !m_owner->IsUpdatedByPhysics()) {
        // While the owner is not updated by physics the lights are sent as zeros in a list of the
        // same length: {1, 4} becomes {0, 0}. The states are not stored in the body, so the caller
        // must send them again after the node is replaced.
        const tkx::Vector<int32_t> zeros(states.size(), 0);
        m_node->SetParam(model_node::kActionList, &zeros);
        return;
    }
    m_node->SetParam(model_node::kActionList, &states);
}

void PhysicBody::StartFading(float delay, float duration)
{
    m_fading = true;
    // The time left covers the delay as well, and fading starts once it falls below the duration.
    // With a delay of 3 and a duration of 2 it starts at 5; after 4 seconds 1 is left and the
    // alpha is 0.5.
    m_fadeTimeLeft = delay + duration;
    m_fadeDuration = duration;
}

void PhysicBody::UpdateFading(float dt)
{
    if (!m_fading || !m_node)
        return;
    m_fadeTimeLeft -= dt;
    // Past the end the quotient is negative and SetNodeAlpha clamps it to 0. With a zero duration
    // this is reached only when the time left is below zero, so 0 is never divided by 0.
    if (m_fadeDuration > m_fadeTimeLeft)
        SetNodeAlpha(m_fadeTimeLeft / m_fadeDuration);
}

void PhysicBody::SetNodeAlpha(float alpha)
{
    if (!m_node)
        return;
    const float value = std::clamp(alpha, 0.0f, 1.0f);
    const auto apply = [value](SgNode* node) {
        node->SetTransparencyMode(kTransparencyByValue);
        node->SetTransparency(value);
    };
    apply(m_node);
    // The nodes below carry their own transparency, so the same mode and value are set on them
    // too.
    ForEachNodeBelow(m_node, apply);
}

}  // namespace ai
