// The animated model node's attributes in prefab and world files.
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include "Core/xml/XmlNode.h"
#include "Engine/scene/nodes/NodeXmlValues.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"

namespace sganimatedmodelnodexml {

constexpr const char* kAction = "ndmAction";
constexpr const char* kPassable = "passable";
constexpr const char* kSkin = "skin";
constexpr const char* kConfiguration = "cfg";
constexpr const char* kCastShadow = "CastShadow";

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
    if (ReadNodeDecimal(node, kSkin, value))
        SetParam(model_node::kSkin, &value);
    if (ReadNodeDecimal(node, kConfiguration, value))
        SetParam(model_node::kConfiguration, &value);
    ReadNodeFlag(node, kCastShadow, m_castShadow);
    return true;
}

bool SgAnimatedModelNode::PostReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sganimatedmodelnodexml;
    if (!SgNode::PostReadFromXmlNode(file, node))
        return false;
    int32_t action = 0;
    ReadNodeDecimal(node, kAction, action);
    if (const tkx::AnimatedModel* model = ItemModel())
        m_passable = model->m_NoPhysicsData;
    ReadNodeFlag(node, kPassable, m_passable);
    SetParam(model_node::kAction, &action);
    return true;
}

bool SgAnimatedModelNode::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sganimatedmodelnodexml;
    SgNode::WriteToXmlNode(file, node);
    node->SetAttribute(kAction, FormatStr("%d", m_action).c_str());
    const tkx::AnimatedModel* model = ItemModel();
    if (!model || model->m_NoPhysicsData != m_passable)
        node->SetAttribute(kPassable, FormatStr("%d", m_passable ? 1 : 0).c_str());
    if (m_skin != 0)
        node->SetAttribute(kSkin, FormatStr("%u", uint32_t(m_skin)).c_str());
    if (m_configuration.m_Number != 0)
        node->SetAttribute(kConfiguration, FormatStr("%u", m_configuration.m_Number).c_str());
    if (!m_castShadow)
        node->SetAttribute(kCastShadow, "no");
    return true;
}
