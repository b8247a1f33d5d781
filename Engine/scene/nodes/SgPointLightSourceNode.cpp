#include "Engine/scene/nodes/SgPointLightSourceNode.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/servers/DataServer.h"

#include <algorithm>
#include <bit>

namespace sgpointlightsourcenode {

constexpr float kDefaultItemRadius = 10.0f;

}  // namespace sgpointlightsourcenode

tkx::Class SgPointLightSourceNode::s_class = {"SgPointLightSourceNode", sizeof(SgPointLightSourceNode),
                                              tkx::CreateInstanceOf<SgPointLightSourceNode>, &SgNode::StaticClass};

SgPointLightSourceNode::SgPointLightSourceNode() : m_params{-1, std::bit_cast<int32_t>(10.0f), -1}
{
    AttachNodeToServer(*this, Server());
}

SgPointLightSourceNode::SgPointLightSourceNode(const SgPointLightSourceNode& other) : SgNode(other)
{
    std::copy(std::begin(other.m_params), std::end(other.m_params), std::begin(m_params));
    AttachNodeToServer(*this, Server());
}

SgPointLightSourceNode::~SgPointLightSourceNode()
{
    ReleaseNodeLinks(*this, Server());
}

DataServer* SgPointLightSourceNode::Server()
{
    return ApplicationServer(tkx::tkxApplication::kLightsServer);
}

Object* SgPointLightSourceNode::Clone() const
{
    return new SgPointLightSourceNode(*this);
}

INodeServer* SgPointLightSourceNode::GetServer()
{
    return Server();
}

bool SgPointLightSourceNode::SetParam(int id, const void* value)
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

bool SgPointLightSourceNode::GetParam(int id, void* value)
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

bool SgPointLightSourceNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert(kServerItemParam);
    ids.insert({8448, 8449, 8450});
    return true;
}

float SgPointLightSourceNode::GetLightRadius() const
{
    return std::bit_cast<float>(m_params[kRadiusParam - kFirstParam]);
}

bool SgPointLightSourceNode::Render(int, const CMatrix*, int, int)
{
    DataServer* server = Server();
    if (GetServerItem() < 0 || !server)
        return false;
    const NodeLightRecord record{GetRenderMatrix(), GetLightRadius()};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgPointLightSourceNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    float radius = 0.0f;
    if (GetServerItem() >= 0 && !GetServerItemParam(kRadiusParam, &radius))
        radius = sgpointlightsourcenode::kDefaultItemRadius;
    min.Set(-radius, -radius, -radius);
    max.Set(radius, radius, radius);
}
