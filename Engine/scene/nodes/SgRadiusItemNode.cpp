/*
 * Implements nodes whose server, parameter ids and defaults come from a layout supplied by the
 * subclass. Parameter values sit in one array indexed from the layout's first id, and Render sends
 * the radius from it with the node's matrix. Attaching to the server and releasing are left to the
 * subclasses.
 */
#include "Engine/scene/nodes/SgRadiusItemNode.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/servers/DataServer.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace sgradiusitemnode {

constexpr float kDefaultItemRadius = 10.0f;

}  // namespace sgradiusitemnode

// Only the address of the layout is kept, so the layout must outlive the node; the defaults are
// copied per node.
SgRadiusItemNode::SgRadiusItemNode(const RadiusItemLayout& layout) : m_layout(&layout)
{
    std::copy(std::begin(layout.defaults), std::end(layout.defaults), std::begin(m_params));
}

DataServer* SgRadiusItemNode::Server() const
{
    return ApplicationServer(m_layout->server);
}

INodeServer* SgRadiusItemNode::GetServer()
{
    return Server();
}

bool SgRadiusItemNode::SetParam(int id, const void* value)
{
    // The base class gets the first chance at an id, so the run is consulted only for ids it
    // declines.
    if (SgNode::SetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        SetServerItem(*static_cast<const int32_t*>(value));
        return true;
    }
    if (!InRun(id))
        return false;
    // Values are stored as raw 32 bits. With a first id of 8448, the radius 8449 lands in slot 1
    // as float bits.
    m_params[id - m_layout->firstParam] = *static_cast<const int32_t*>(value);
    return true;
}

bool SgRadiusItemNode::GetParam(int id, void* value)
{
    if (SgNode::GetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    }
    if (!InRun(id))
        return false;
    *static_cast<int32_t*>(value) = m_params[id - m_layout->firstParam];
    return true;
}

bool SgRadiusItemNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert(kServerItemParam);
    if (!m_layout->listsEveryParam) {
        ids.insert(m_layout->radiusParam);
        return true;
    }
    for (int id = m_layout->firstParam; id < m_layout->firstParam + m_layout->paramCount; ++id)
        ids.insert(id);
    return true;
}

float SgRadiusItemNode::GetLightRadius() const
{
    // Turns the stored bits back into the float without converting the number.
    return std::bit_cast<float>(m_params[m_layout->radiusParam - m_layout->firstParam]);
}

bool SgRadiusItemNode::Render(int, const CMatrix*, int, int)
{
    DataServer* server = Server();
    if (GetServerItem() < 0 || !server)
        return false;
    const NodeLightRecord record{GetRenderMatrix(), GetLightRadius()};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgRadiusItemNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    float radius = 0.0f;
    // No item gives a radius of 0 and an empty box; an item whose radius query fails gets 10, a
    // box from -10 to 10 on each axis.
    if (GetServerItem() >= 0 && !GetServerItemParam(m_layout->radiusParam, &radius))
        radius = sgradiusitemnode::kDefaultItemRadius;
    min.Set(-radius, -radius, -radius);
    max.Set(radius, radius, radius);
}
