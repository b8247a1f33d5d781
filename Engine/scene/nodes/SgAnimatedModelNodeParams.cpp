// The model node's parameters (AnimatedModelParams.h): what the node keeps, what it forwards to
// the server's item parameters with its own address, and the item change.
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Engine/GameInterface.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/CellShape.h"
#include "Engine/scene/nodes/INodeShapeMaker.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

#include <algorithm>

using namespace model_node;

namespace {

// The value has to point to a 32-bit integer; it is read without a null test.
int32_t ParamInt(const void* value)
{
    return *static_cast<const int32_t*>(value);
}

// T sets how many bytes are written to the caller's variable, which is why the integer answers
// name int32_t explicitly and the pointer answers write a full pointer.
template <class T> bool PutParam(void* out, T value)
{
    *static_cast<T*>(out) = value;
    return true;
}

// The ids that GetParamIds adds to those of the base. It is not the full list of what GetParam
// answers: kFrozen and kActionList, for example, are answered but not listed.
constexpr int kParamIds[] = {SgNode::kServerItemParam, kAction, kFirstAction, kPlayAction, kSkin,
                             kConfiguration, kPassable, kUseImpostors, kCastShadow};

}  // namespace

bool SgAnimatedModelNode::SetParam(int id, const void* value)
{
    // The server's records are pointers; the base keeps 32-bit user words.
    if (id == kInstance) {
        m_instance = *static_cast<tkx::AnimatedModelInstance* const*>(value);
        return true;
    }
    if (id == kEffectList) {
        m_effects = *static_cast<NodeEffectList* const*>(value);
        return true;
    }
    // The base goes first, and the ids below are reached only when it declines.
    if (SgNode::SetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        SetItem(ParamInt(value));
        return true;
    }
    // A false from SetModelParam may also mean a refused animation rate or time; SetFlagParam does
    // not know those ids, so the caller still gets false.
    return SetModelParam(id, value) || SetFlagParam(id, value);
}

void SgAnimatedModelNode::SetItem(int item)
{
    DataServer* server = ModelsServer();
    // Without a server the count is 0, so an item of 0 or more becomes -1. With 12 models, -1 to
    // 11 are accepted, and -1 is not logged.
    const int count = server ? server->GetItemCount() : 0;
    if (item < -1 || item >= count) {
        tkx::LogF(tkx::LOG_INFO, "SgAnimatedModelNode: item %d is not one of the %d models, the node shows none", item,
                  count);
        item = -1;
    }
    // The node is detached while it still carries the old item and attached once it carries the
    // new one, so that the server sees the matching item in both calls.
    if (server)
        server->DetachNode(this);
    SetServerItem(item);
    if (server)
        server->AttachNode(this);
}

bool SgAnimatedModelNode::SetModelParam(int id, const void* value)
{
    switch (id) {
    // The three single-action ids differ in what they change: kAction sets both the action and the
    // list, kFirstAction only the list, kPlayAction only the action. From action 3 and list {3},
    // kPlayAction 7 leaves list {3}; kFirstAction 5 then makes the list {5} and leaves action 7.
    case kAction:
        m_action = ParamInt(value);
        m_actions.assign(1, m_action);
        ForwardAction(model_item::kAction, m_action);
        return true;
    case kSkin:
        SetSkin(ParamInt(value));
        return true;
    case kConfiguration:
        tkx::AssertMainThread();
        m_configuration.SetConfiguration(uint32_t(ParamInt(value)));
        return true;
    case kFirstAction:
        m_actions.assign(1, ParamInt(value));
        ForwardAction(model_item::kActionEffects, ParamInt(value));
        return true;
    case kPlayAction:
        m_action = ParamInt(value);
        ForwardAction(model_item::kPlayAction, m_action);
        return true;
    case kActionList:
        m_actions = *static_cast<const tkx::Vector<int32_t>*>(value);
        ForwardActions();
        return true;
    case kAddAction:
        // The list takes no duplicate through this id. Adding an action that is there, or removing
        // one that is not, still returns true but sends nothing to the server.
        if (std::find(m_actions.begin(), m_actions.end(), ParamInt(value)) == m_actions.end()) {
            m_actions.push_back(ParamInt(value));
            ForwardActions();
        }
        return true;
    case kRemoveAction:
        if (const auto found = std::find(m_actions.begin(), m_actions.end(), ParamInt(value)); found != m_actions.end()) {
            m_actions.erase(found);
            ForwardActions();
        }
        return true;
    case kSuppressedNodes:
        // Only the pointer is kept, so the set must outlive its use by this node and its copies,
        // or be replaced first.
        m_linkPointFilter = *static_cast<const tkx::Set<int32_t>* const*>(value);
        return true;
    case kRefreshActions:
        // The value is not read for this id; the list is just sent again as it stands.
        ForwardActions();
        return true;
    case kAnimationRate:
        return SetAnimationRate(*static_cast<const float*>(value));
    case kAnimationTime:
        return SetAnimationTime(ParamInt(value));
    default:
        return false;
    }
}

bool SgAnimatedModelNode::SetFlagParam(int id, const void* value)
{
    switch (id) {
    case kFrozen:
        m_frozen = ParamInt(value) != 0;
        return true;
    case kPassable:
        SetPassable(ParamInt(value) != 0);
        return true;
    case kLastAnimatedTime:
        m_lastAnimatedTime = ParamInt(value);
        return true;
    case kUseImpostors:
        m_impostorAllowed = ParamInt(value) != 0;
        return true;
    case kCastShadow:
        m_castShadow = ParamInt(value) != 0;
        return true;
    default:
        return false;
    }
}

void SgAnimatedModelNode::SetSkin(int32_t skin)
{
    // The skin is stored first, so without an item or a model it stays as given, and is bounded
    // only when the skin is next set with a model present.
    m_skin = skin;
    tkx::AnimatedModel* model = nullptr;
    if (GetServerItem() < 0 || !GetServerItemParam(model_item::kModel, &model) || !model)
        return;
    const uint32_t count = uint32_t(model->m_Skins.size());
    // Compared unsigned, a negative skin is beyond the last too.
    if (count > 0 && uint32_t(skin) > count - 1)
        m_skin = int32_t(count - 1);
}

void SgAnimatedModelNode::SetPassable(bool passable)
{
    m_passable = passable;
    if (passable) {
        ReleaseShape();
        return;
    }
    // Setting a blocking node to blocking again keeps its shape instead of making a second one.
    if (m_shape)
        return;
    // Without a maker, or when it gives null, the node is blocking but has no shape; the next
    // kPassable of 0 tries again. The reference added here is the one that ReleaseShape gives
    // back.
    if (INodeShapeMaker* maker = tkx::GetGameInterface().nodeShapes)
        if ((m_shape = maker->CreateNodeShape(this)) != nullptr)
            m_shape->AddRef();
}

bool SgAnimatedModelNode::SetAnimationRate(float rate)
{
    // The model is asked for only as a condition; the frame time comes from the animation of the
    // instance.
    tkx::AnimatedModel* model = nullptr;
    if (GetServerItem() < 0 || !GetServerItemParam(model_item::kModel, &model) || !model)
        return false;
    if (!m_instance || !m_instance->m_Animation)
        return false;
    // A rate of 0 saturates the frame time; one that is not a number gives 0.
    m_instance->SetFrameTime(tkx::TruncateToInt(double(m_instance->m_Animation->frameTime) / double(rate)));
    return true;
}

bool SgAnimatedModelNode::SetAnimationTime(int milliseconds)
{
    const tkx::ModelAnimation* animation = m_instance ? m_instance->m_Animation : nullptr;
    // Both factors must be at least 1, which keeps the divisor below from being 0.
    if (!animation || animation->frameCount < 1 || animation->frameTime < 1)
        return false;
    // The position is a fraction of the whole length: 20 frames of 50 ms last 1000 ms, so 250 ms
    // gives 0.25. A time past the end gives more than 1 and is passed on like that.
    return m_instance->SetAnimationPosition(float(milliseconds) / float(animation->frameCount * animation->frameTime));
}

void SgAnimatedModelNode::ForwardAction(int id, int32_t action)
{
    // The request lives only for the call. The server's result is dropped, so the node keeps its
    // new action even if the server refuses it.
    const NodeActionRequest request{this, action};
    SetServerItemParam(id, &request);
}

void SgAnimatedModelNode::ForwardActions()
{
    // The request carries the address of the node's own list, not a copy.
    const NodeActionsRequest request{this, &m_actions};
    SetServerItemParam(model_item::kActionsEffects, &request);
}

bool SgAnimatedModelNode::GetParam(int id, void* value)
{
    switch (id) {
    case kInstance:
        return PutParam(value, m_instance);
    case kEffectList:
        return PutParam(value, m_effects);
    default:
        break;
    }
    if (SgNode::GetParam(id, value))
        return true;
    switch (id) {
    case kServerItemParam:
        return PutParam<int32_t>(value, GetServerItem());
    case kAction:
    case kPlayAction:
        return PutParam<int32_t>(value, m_action);
    case kSkin:
        return PutParam<int32_t>(value, m_skin);
    case kConfiguration:
        // Gives a pointer to the node's live configuration, although SetParam takes a plain number
        // for the same id.
        return PutParam(value, &m_configuration);
    case kFirstAction:
        // An emptied list has no first action: the value stays as it was.
        return !m_actions.empty() && PutParam<int32_t>(value, m_actions.front());
    case kActionList:
        *static_cast<tkx::Vector<int32_t>*>(value) = m_actions;
        return true;
    case kActionInfo:
        return GetServerItemParam(model_item::kActionInfo, value);
    case kSuppressedNodes:
        return PutParam(value, m_linkPointFilter);
    case kFrozen:
        return PutParam<int32_t>(value, m_frozen ? 1 : 0);
    case kPassable:
        return PutParam<int32_t>(value, m_passable ? 1 : 0);
    case kIntersectionShape:
        // The shape is handed out without a new reference, so a caller that keeps it must add its
        // own. A passable node answers null even if it still holds a shape.
        return PutParam(value, m_passable ? nullptr : m_shape);
    case kUseImpostors:
        return PutParam<int32_t>(value, m_impostorAllowed ? 1 : 0);
    case kCastShadow:
        return PutParam<int32_t>(value, m_castShadow ? 1 : 0);
    default:
        return false;
    }
}

bool SgAnimatedModelNode::GetParamIds(tkx::Set<int>& ids)
{
    // The base's result is not used; its ids and those of the table end up in the same set.
    SgNode::GetParamIds(ids);
    ids.insert(std::begin(kParamIds), std::end(kParamIds));
    return true;
}
