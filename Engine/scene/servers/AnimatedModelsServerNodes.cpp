// The server's services to the scene nodes of its models: attaching and detaching them, their
// animation, the render-side hand-over of configurations and restarts, the resolution of the
// effect handles, and the model queries by item name.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Profiler.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/scene/servers/NodeEffectList.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/tkxapp.h"

#include <algorithm>

using namespace tkx;

namespace {

// The slot that bulk reading fills from the "trans" attribute; it is 0 for items loaded one by
// one.
constexpr int kTransparencyUserInt = 2;

}  // namespace

// Gives the node its animation instance and, when its item has a model, the effect list and the
// settings taken from the item. DetachNode is the counterpart that deletes both objects, so each
// attached node has to go through it.
void AnimatedModelsServer::AttachNode(SgNode* node)
{
    if (!node)
        return;
    auto* instance = new AnimatedModelInstance;
    // Parameters are passed by address, so the node receives the pointer itself. If it refuses the
    // parameter, nobody else would hold the instance and it is deleted here.
    if (!node->SetParam(model_node::kInstance, &instance)) {
        delete instance;
        return;
    }
    const int item = ModelNodeItem(node);
    ModelEntry* entry = MutableEntry(item);
    if (entry && entry->models[0]) {
        AnimatedModel* model = entry->models[0].get();
        if (instance->m_Model != model) {
            instance->Reset();
            instance->SetModel(model);
        }
        // The list is built on the entry, which must therefore stay loaded for as long as the node
        // is attached.
        auto* effects = new NodeEffectList(*entry, *this);
        if (!node->SetParam(model_node::kEffectList, &effects))
            delete effects;
        if (auto* configuration = ModelNodeParam<ModelConfiguration*>(node, model_node::kConfiguration, nullptr))
            configuration->SetModel(model);
        int32_t skin = 0;
        // Writing the same value back is deliberate: it runs the node's setter again now that the
        // instance and its model are in place.
        if (node->GetParam(model_node::kSkin, &skin))
            node->SetParam(model_node::kSkin, &skin);
        // A node that has impostors switched off keeps them off. Any other node, including one
        // without the parameter, takes over the item's flag.
        if (ModelNodeParam<int32_t>(node, model_node::kUseImpostors, 1) != 0) {
            const int32_t useImpostors = entry->useImpostors ? 1 : 0;
            node->SetParam(model_node::kUseImpostors, &useImpostors);
        }
        node->SetTransparencyMode(GetItem(item)->userInts[kTransparencyUserInt]);
    }
    // Applies even when the item has no model. DetachNode makes the same test before
    // unregistering, so the flag must not change while the node is attached.
    if (!instance->m_NoAnimation)
        if (SceneGraph* graph = GetSceneGraph())
            graph->RegisterNode(node);
}

void AnimatedModelsServer::DetachNode(SgNode* node)
{
    if (!node)
        return;
    auto* instance = ModelNodeInstance(node);
    auto* effects = ModelNodeParam<NodeEffectList*>(node, model_node::kEffectList, nullptr);
    // Both the test and the unregistering need the instance, so they come before its deletion.
    if (instance && !instance->m_NoAnimation)
        if (SceneGraph* graph = GetSceneGraph())
            graph->UnregisterNode(node);
    delete instance;
    // The nodes below this one may die with it before the next SyncForRender.
    if (!m_restarts.empty())
        ForEachNodeBelow(node, [this](SgNode* below) { std::erase(m_restarts, below); });
    delete effects;
    // The node is left with null pointers, which lets a later AnimateNode stop at its instance
    // check instead of using deleted objects.
    instance = nullptr;
    effects = nullptr;
    node->SetParam(model_node::kInstance, &instance);
    node->SetParam(model_node::kEffectList, &effects);
}

void AnimatedModelsServer::AnimateNode(int item, const NodeAnimation& animation, int)
{
    AnimatedModel* model = ModelOf(item);
    SgNode* node = animation.node;
    if (!model || !node)
        return;
    const ProfilerScope timer(m_animationSection);
    auto* instance = ModelNodeInstance(node);
    if (!instance)
        return;
    // A frozen node only stops its clock. The pose is still computed below, so a changed
    // configuration takes effect and attached effects stay in place.
    if (ModelNodeParam<int32_t>(node, model_node::kFrozen, 0) == 0)
        instance->Update(animation.elapsedMilliseconds);
    model->Animate(*instance, true, ModelNodeParam<ModelConfiguration*>(node, model_node::kConfiguration, nullptr));
    // Effects follow the pose just computed, so they must be placed after Animate; earlier they
    // would lag one step behind.
    if (const auto* effects = ModelNodeParam<NodeEffectList*>(node, model_node::kEffectList, nullptr))
        for (const NodeEffectList::Pair& pair : effects->GetPairs())
            PlaceNodeAt(pair.node, instance->GetNodeTransform(pair.effect->nodeIndex));
}

// Turns the effect ids read by MakeEntry into handles. It has to run again after new items were
// loaded, because their link points have no handle from the reading.
void AnimatedModelsServer::Refresh()
{
    if (!tkx::APP0)
        return;
    for (Item& item : Items())
        if (auto* entry = static_cast<ModelEntry*>(item.payload))
            for (ModelActionInfo& action : entry->actions)
                for (LinkPointEffect& effect : action.effects)
                    effect.effectHandle = static_cast<int32_t>(tkx::APP0->GetServerItemHandle(effect.effectId));
}

void AnimatedModelsServer::SyncForRender()
{
    for (ModelConfiguration* configuration : m_pendingConfigurations)
        configuration->SyncRenderList();
    m_pendingConfigurations.clear();
    tkx::Vector<SgNode*> restarts;
    // The queue is emptied before the nodes run, so a restart that queues another node adds it for
    // the next call instead of changing the list being walked.
    restarts.swap(m_restarts);
    for (SgNode* node : restarts)
        node->Restart();
}

// The queue holds plain pointers, so a configuration that is destroyed before the next
// SyncForRender must be withdrawn with RemoveConfiguration. One queued twice is synced twice, and
// the removal takes out both.
void AnimatedModelsServer::QueueConfiguration(ModelConfiguration* configuration)
{
    m_pendingConfigurations.push_back(configuration);
}

void AnimatedModelsServer::RemoveConfiguration(ModelConfiguration* configuration)
{
    std::erase(m_pendingConfigurations, configuration);
}

void AnimatedModelsServer::QueueRestart(SgNode* node)
{
    // The node is not owned; DetachNode drops queued nodes that lie below the one being detached.
    m_restarts.push_back(node);
}

AnimatedModel* AnimatedModelsServer::ModelByName(const CStr& item) const
{
    return ModelOf(GetItemByName(item, true));
}

bool AnimatedModelsServer::GetNodeMatrix(const CStr& item, const char* node, CMatrix& out, bool local) const
{
    const AnimatedModel* model = ModelByName(item);
    return model && model->GetNodeMatrixByName(node, out, local);
}

CVector AnimatedModelsServer::GetModelSize(const CStr& item) const
{
    const AnimatedModel* model = ModelByName(item);
    // An unknown item gives a zero size. Otherwise it is the extent of the full-detail model's
    // box: corners (-1, 0, -1) and (1, 3, 1) give (2, 3, 2).
    return model ? model->m_BoundsMax - model->m_BoundsMin : CVector(0.0f, 0.0f, 0.0f);
}

// False means either that the item is unknown or that its model has no such node.
bool AnimatedModelsServer::HasNode(const CStr& item, const char* node) const
{
    const AnimatedModel* model = ModelByName(item);
    return model && model->GetNodeIndexByName(node) >= 0;
}
