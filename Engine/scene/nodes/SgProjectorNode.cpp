#include "Engine/scene/nodes/SgProjectorNode.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/servers/DataServer.h"

#include <algorithm>
#include <bit>

namespace sgprojectornode {

constexpr float kDefaultItemRadius = 10.0f;

}  // namespace sgprojectornode

tkx::Class SgProjectorNode::s_class = {"SgProjectorNode", sizeof(SgProjectorNode),
                                       tkx::CreateInstanceOf<SgProjectorNode>, &SgNode::StaticClass};

SgProjectorNode::SgProjectorNode() : m_params{0, std::bit_cast<int32_t>(10.0f)}
{
    AttachNodeToServer(*this, Server());
}

SgProjectorNode::SgProjectorNode(const SgProjectorNode& other) : SgNode(other)
{
    std::copy(std::begin(other.m_params), std::end(other.m_params), std::begin(m_params));
    AttachNodeToServer(*this, Server());
}

SgProjectorNode::~SgProjectorNode()
{
    ReleaseNodeLinks(*this, Server());
}

DataServer* SgProjectorNode::Server()
{
    return ApplicationServer(tkx::tkxApplication::kProjectorsServer);
}

Object* SgProjectorNode::Clone() const
{
    return new SgProjectorNode(*this);
}

INodeServer* SgProjectorNode::GetServer()
{
    return Server();
}

bool SgProjectorNode::SetParam(int id, const void* value)
{
    if (SgNode::SetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        SetServerItem(*static_cast<const int32_t*>(value));
        return true;
    }
    if (id < kFirstParam || id >= kFirstParam + kParamCount)
        return false;
    m_params[id - kFirstParam] = *static_cast<const int32_t*>(value);
    return true;
}

bool SgProjectorNode::GetParam(int id, void* value)
{
    if (SgNode::GetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    }
    if (id < kFirstParam || id >= kFirstParam + kParamCount)
        return false;
    *static_cast<int32_t*>(value) = m_params[id - kFirstParam];
    return true;
}

bool SgProjectorNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert(kServerItemParam);
    ids.insert(kRadiusParam);
    return true;
}

float SgProjectorNode::GetLightRadius() const
{
    return std::bit_cast<float>(m_params[kRadiusParam - kFirstParam]);
}

bool SgProjectorNode::Render(int, const CMatrix*, int, int)
{
    DataServer* server = Server();
    if (GetServerItem() < 0 || !server)
        return false;
    const NodeLightRecord record{GetRenderMatrix(), GetLightRadius()};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgProjectorNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    float radius = 0.0f;
    if (GetServerItem() >= 0 && !GetServerItemParam(kRadiusParam, &radius))
        radius = sgprojectornode::kDefaultItemRadius;
    min.Set(-radius, -radius, -radius);
    max.Set(radius, radius, radius);
}
