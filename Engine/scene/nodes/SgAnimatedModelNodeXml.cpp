// The animated model node's attributes in prefab and world files.
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include "Core/xml/XmlNode.h"
#include "Engine/scene/nodes/NodeXmlValues.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"

namespace sganimatedmodelnodexml {

constexpr const char* kActionAttribute = "ndmAction";
constexpr const char* kPassableAttribute = "passable";
constexpr const char* kSkinAttribute = "skin";
constexpr const char* kConfigurationAttribute = "cfg";
constexpr const char* kCastShadowAttribute = "CastShadow";

}  // namespace sganimatedmodelnodexml

const tkx::AnimatedModel* SgAnimatedModelNode::ItemModel()
{
    tkx::AnimatedModel* model = nullptr;
    return GetServerItemParam(model_item::kModel, &model) ? model : nullptr;
}

bool SgAnimatedModelNode::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sganimatedmodelnodexml;
    if (!SgNode::ReadFromXmlNode(file, node))
        return false;
    int32_t value = 0;
    // Going through SetParam applies the same rules as at run time: the skin is bounded if a model
    // is already there, and the configuration asserts the main thread. A missing attribute leaves
    // the member as it was.
    if (ReadNodeDecimal(node, kSkinAttribute, value))
        SetParam(model_node::kSkin, &value);
    if (ReadNodeDecimal(node, kConfigurationAttribute, value))
        SetParam(model_node::kConfiguration, &value);
    ReadNodeFlag(node, kCastShadowAttribute, m_castShadow);
    return true;
}

bool SgAnimatedModelNode::PostReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sganimatedmodelnodexml;
    if (!SgNode::PostReadFromXmlNode(file, node))
        return false;
    int32_t action = 0;
    // Without the attribute the action stays 0 and is still set below, which also resets the
    // action list to that one action.
    ReadNodeDecimal(node, kActionAttribute, action);
    // The model's default comes first so that the attribute can override it. The member is written
    // directly, not through SetPassable, so reading neither makes nor releases a shape.
    if (const tkx::AnimatedModel* model = ItemModel())
        m_passable = model->m_NoPhysicsData;
    ReadNodeFlag(node, kPassableAttribute, m_passable);
    // Comes after the base's step, so that the action reaches the server with the item already
    // set.
    SetParam(model_node::kAction, &action);
    return true;
}

bool SgAnimatedModelNode::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sganimatedmodelnodexml;
    SgNode::WriteToXmlNode(file, node);
    node->SetAttribute(kActionAttribute, FormatStr("%d", m_action).c_str());
    const tkx::AnimatedModel* model = ItemModel();
    // Without a model there is no default to compare with, so the flag is written in any case.
    if (!model || model->m_NoPhysicsData != m_passable)
        node->SetAttribute(kPassableAttribute, FormatStr("%d", m_passable ? 1 : 0).c_str());
    // The skin is written unsigned: a stored -1 appears as 4294967295.
    if (m_skin != 0)
        node->SetAttribute(kSkinAttribute, FormatStr("%u", uint32_t(m_skin)).c_str());
    if (m_configuration.m_Number != 0)
        node->SetAttribute(kConfigurationAttribute, FormatStr("%u", m_configuration.m_Number).c_str());
    if (!m_castShadow)
        node->SetAttribute(kCastShadowAttribute, "no");
    return true;
}
