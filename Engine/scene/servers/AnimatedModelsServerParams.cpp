// The server's item parameters beyond the DataServer ones (AnimatedModelParams.h): questions
// about an item's actions, box and mesh data, and the action changes of its nodes.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/scene/servers/NodeEffectList.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

#include <algorithm>
#include <iterator>

using namespace tkx;

namespace {

constexpr float kSecondsPerMillisecond = 0.001f;

// Guards the per-action tables of an entry: action numbers come from the caller and must pass this
// test before they are used as an index.
bool IsAction(int action)
{
    return action >= 0 && action < kModelActionCount;
}

bool GetBoundingBox(const AnimatedModel& model, const BoundingBoxQuery& query)
{
    if (!query.box)
        return false;
    CVector min = model.m_BoundsMin, max = model.m_BoundsMax;
    // The parts of a composite model move apart: its node's instance keeps the box that holds them.
    if (const AnimatedModelInstance* instance = model.m_Composite ? ModelNodeInstance(query.node) : nullptr) {
        min = instance->m_BoundsMin;
        max = instance->m_BoundsMax;
    }
    // The caller's array needs room for six floats, the minimum corner first.
    const float corners[6] = {min.x, min.y, min.z, max.x, max.y, max.z};
    std::copy(std::begin(corners), std::end(corners), query.box);
    return true;
}

}  // namespace

// The general item parameters are answered by the base class, and the ones below only for items
// with a loaded model. kAccepted asks just whether that is so and needs no output; the others fail
// on a null one.
bool AnimatedModelsServer::GetItemParam(int item, int id, void* out)
{
    if (DataServer::GetItemParam(item, id, out))
        return true;
    const ModelEntry* entry = GetEntry(item);
    if (!entry || !entry->models[0])
        return false;
    if (id == model_item::kAccepted)
        return true;
    return out && GetActionParam(*entry, id, out);
}

// The id alone decides how the output pointer is cast, so the caller has to pass exactly the
// structure that belongs to it. Several of these are questions and answers in one: the action is
// read from the structure and the result is written back into it.
bool AnimatedModelsServer::GetActionParam(const ModelEntry& entry, int id, void* out)
{
    AnimatedModel& model = *entry.models[0];
    switch (id) {
    case model_item::kActionInfo: {
        auto& query = *static_cast<ActionInfoQuery*>(out);
        if (!IsAction(query.action))
            return false;
        const ModelActionInfo& action = entry.actions[size_t(query.action)];
        // A last frame of 0 means the action has a single pose or none, and so counts as not
        // animated.
        query.animated = model.GetActionLastFrame(query.action, true) != 0;
        query.hasEffects = !action.effects.empty();
        query.hasSkin = action.skin >= 0;
        query.hasConfiguration = action.cfg >= 0;
        return true;
    }
    case model_item::kBoundingBox:
        return GetBoundingBox(model, *static_cast<const BoundingBoxQuery*>(out));
    case model_item::kSoundLooped: {
        auto& word = *static_cast<int32_t*>(out);
        if (!IsAction(word))
            return false;
        // The same word carries the action in and the looped flag out, so the caller's action
        // number is gone afterwards.
        word = entry.soundLooped[size_t(word)];
        return true;
    }
    case model_item::kActionDuration: {
        auto& query = *static_cast<ActionDurationQuery*>(out);
        if (!IsAction(query.action))
            return false;
        // Last frame times frame time in milliseconds: 30 frames of 40 ms give 1.2 seconds.
        query.seconds = float(model.GetActionLastFrame(query.action, true)) *
                        float(model.GetActionFrameTime(query.action)) * kSecondsPerMillisecond;
        return true;
    }
    case model_item::kMeshData: {
        const auto& request = *static_cast<const MeshDataRequest*>(out);
        const AnimatedModelInstance* instance = ModelNodeInstance(request.node);
        if (!instance || !request.geometry)
            return false;
        // The caller hands the geometry back through kFreeMeshData on the same node, whose
        // instance releases it.
        instance->GetGeometry(*request.geometry);
        return true;
    }
    case model_item::kModel:
        *static_cast<AnimatedModel**>(out) = &model;
        return true;
    default:
        return false;
    }
}

bool AnimatedModelsServer::SetItemParam(int item, int id, const void* value)
{
    if (DataServer::SetItemParam(item, id, value))
        return true;
    const ModelEntry* entry = GetEntry(item);
    if (!entry || !entry->models[0] || !value)
        return false;
    switch (id) {
    case model_item::kAction:
        // The effects, skin and configuration of the action are applied before the animation is
        // switched. A request without a node fails in the first call and the second is not made.
        return SetNodeAction(item, model_item::kActionEffects, value) &&
               SetNodeAction(item, model_item::kPlayAction, value);
    case model_item::kActionEffects:
    case model_item::kPlayAction:
        return SetNodeAction(item, id, value);
    case model_item::kActionsEffects: {
        const auto& request = *static_cast<const NodeActionsRequest*>(value);
        if (!request.node || !request.actions)
            return false;
        auto* effects = ModelNodeParam<NodeEffectList*>(request.node, model_node::kEffectList, nullptr);
        // The node's list may have been built for another item's entry, whose link points do not
        // fit these actions; it is then left alone. The skin and configuration below are applied
        // either way.
        if (effects && &effects->GetEntry() == entry)
            effects->SetActions(request.node, *request.actions);
        PlaceEffectsAndApplyActions(*entry, request.node, request.actions->data(), request.actions->size());
        return true;
    }
    case model_item::kFreeMeshData: {
        const auto& request = *static_cast<const MeshDataRequest*>(value);
        const AnimatedModelInstance* instance = ModelNodeInstance(request.node);
        if (!instance || !request.geometry)
            return false;
        instance->FreeGeometry(*request.geometry);
        return true;
    }
    default:
        return false;
    }
}

// The caller must already have checked that the item has a model, since the entry is used here
// without a test.
bool AnimatedModelsServer::SetNodeAction(int item, int id, const void* value)
{
    const auto& request = *static_cast<const NodeActionRequest*>(value);
    if (!request.node)
        return false;
    if (id == model_item::kPlayAction) {
        if (AnimatedModelInstance* instance = ModelNodeInstance(request.node))
            instance->SetAction(request.action);
        // A node without an instance has nothing to play, which still counts as success.
        return true;
    }
    const ModelEntry& entry = *GetEntry(item);
    auto* effects = ModelNodeParam<NodeEffectList*>(request.node, model_node::kEffectList, nullptr);
    if (effects && &effects->GetEntry() == &entry)
        effects->SetAction(request.node, request.action);
    // The single action is passed as an array of one, so that it shares the path of
    // kActionsEffects.
    PlaceEffectsAndApplyActions(entry, request.node, &request.action, 1);
    return true;
}

void AnimatedModelsServer::PlaceEffectsAndApplyActions(const ModelEntry& entry, SgNode* node,
                                                       const int32_t* actions, size_t count)
{
    const AnimatedModel& model = *entry.models[0];
    if (const auto* effects = ModelNodeParam<NodeEffectList*>(node, model_node::kEffectList, nullptr)) {
        for (const NodeEffectList::Pair& pair : effects->GetPairs()) {
            CMatrix rest;
            // Uses the model's own node matrix and not the instance's pose, which gives the
            // effects a position before the node is animated; AnimateNode then moves them along
            // with the pose.
            PlaceNodeAt(pair.node, model.GetNodeMatrix(rest, pair.effect->nodeIndex));
        }
    }
    // Actions are applied in order, so the last one that names a skin or configuration wins. An
    // action with -1 changes nothing: skins 2 and -1 in a row leave 2.
    for (size_t i = 0; i < count; ++i) {
        if (!IsAction(actions[i]))
            continue;
        const ModelActionInfo& action = entry.actions[size_t(actions[i])];
        if (action.skin >= 0)
            node->SetParam(model_node::kSkin, &action.skin);
        if (action.cfg >= 0)
            node->SetParam(model_node::kConfiguration, &action.cfg);
    }
}
