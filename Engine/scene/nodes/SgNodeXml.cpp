// The scene node's attributes in prefab and world files.
#include "Engine/scene/nodes/SgNode.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Engine/scene/nodes/NodeXmlValues.h"
#include "Engine/scene/servers/DataServer.h"

namespace sgnodexml {

constexpr const char* kOrigin = "org";
constexpr const char* kOriginRelative = "orgRel";
constexpr const char* kRotation = "rot";
constexpr const char* kScale = "scale";
constexpr const char* kItem = "id";

// The comparison is exact, so the quaternion 0 0 0 -1, which is the same rotation, does not count
// as identity and is written out.
bool IsIdentity(const Quaternion& q)
{
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
}

}  // namespace sgnodexml

// Loads the transform straight into the members after the base class has accepted the node. The
// item attribute is left to PostReadFromXmlNode.
bool SgNode::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sgnodexml;
    if (!Object::ReadFromXmlNode(file, node))
        return false;
    ReadNodeFloats(node, kOrigin, &m_position.x, 3);
    int32_t relative = 0;
    if (ReadNodeDecimal(node, kOriginRelative, relative))
        m_terrainRelative = relative != 0;
    ReadNodeFloats(node, kRotation, &m_rotation.x, 4);
    ReadNodeFloats(node, kScale, &m_scale.x, 3);
    // Only x is tested, and a zero there resets all three axes: a scale of 0 2 2 becomes 1 1 1.
    if (m_scale.x == 0.0f)
        m_scale.Set(1.0f, 1.0f, 1.0f);
    m_worldRotationFromRows = false;
    // The members were filled without going through setters, so the change flags and the bounds
    // are marked by hand before the update is requested.
    m_changeFlags |= kAllChanged;
    m_boundsDirty = true;
    RequestUpdate();
    return true;
}

// Resolves the item attribute to a server item. A node without the attribute keeps the item it
// has.
bool SgNode::PostReadFromXmlNode(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    using namespace sgnodexml;
    const char* id = node->GetAttribute(kItem);
    if (!id)
        return true;
    auto* server = dynamic_cast<DataServer*>(GetServer());
    if (!server) {
        // Without a DataServer the attribute is read as a plain number, and -1 means no item.
        int32_t item = -1;
        ReadNodeDecimal(node, kItem, item);
        m_serverItem = item;
        return true;
    }
    int32_t item = server->GetItemByName(CStr(id), true);
    if (item == -1) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ReadFromXmlNode: GetItemByName for name = ") + id + " failed for node " +
                                        GetName() + ". Taking a 0 model.");
        item = 0;
    }
    // Going through SetParam lets a subclass react to the new item, as SgParticlesNode does by
    // rebinding.
    SetParam(kServerItemParam, &item);
    return true;
}

bool SgNode::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace sgnodexml;
    Object::WriteToXmlNode(file, node);
    // The tests use the full floats but the text has three decimals, so a position of 0.0004 0 0
    // is still written, as 0.000 0.000 0.000.
    if (m_position.x != 0.0f || m_position.y != 0.0f || m_position.z != 0.0f) {
        node->SetAttribute(kOrigin, FormatStr("%.3f %.3f %.3f", m_position.x, m_position.y, m_position.z).c_str());
        node->SetAttribute(kOriginRelative, FormatStr("%d", m_terrainRelative ? 1 : 0).c_str());
    }
    if (!IsIdentity(m_rotation))
        node->SetAttribute(kRotation, FormatStr("%.4f %.4f %.4f %.4f", m_rotation.x, m_rotation.y, m_rotation.z,
                                                m_rotation.w)
                                          .c_str());
    if (m_scale.x != 1.0f || m_scale.y != 1.0f || m_scale.z != 1.0f)
        node->SetAttribute(kScale, FormatStr("%.3f %.3f %.3f", m_scale.x, m_scale.y, m_scale.z).c_str());
    if (m_serverItem >= 0) {
        // A name or a number is chosen by the same server test that PostReadFromXmlNode uses to
        // read it back.
        const auto* server = dynamic_cast<DataServer*>(GetServer());
        node->SetAttribute(kItem, server ? server->GetItemName(m_serverItem).c_str()
                                         : FormatStr("%d", m_serverItem).c_str());
    }
    return true;
}
