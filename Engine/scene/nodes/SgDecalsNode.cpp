/*
 * Gives each node a decal set of its own and leaves the work on it to the application's decals
 * server. Placing, re-projecting and drawing are passed on as records that carry the node's
 * address, and the set itself can be fetched from the node through GetParam. The server is looked
 * up anew for each use and may be missing, in which case nothing is drawn.
 */
#include "Engine/scene/nodes/SgDecalsNode.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/servers/DataServer.h"

namespace sgdecalsnode {

constexpr float kBoundsExtent = 20.0f;

// Null before the application exists; the decal set is then built with a null device.
tkx::IDevice* ApplicationDevice()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

}  // namespace sgdecalsnode

tkx::Class SgDecalsNode::s_class = {"SgDecalsNode", sizeof(SgDecalsNode), tkx::CreateInstanceOf<SgDecalsNode>,
                                    &SgNode::StaticClass};

SgDecalsNode::SgDecalsNode() : m_decals(sgdecalsnode::ApplicationDevice())
{
    AttachNodeToServer(*this, DecalsServer());
}

// The set is built anew from the device instead of being copied from the other node.
SgDecalsNode::SgDecalsNode(const SgDecalsNode& other) : SgNode(other), m_decals(sgdecalsnode::ApplicationDevice())
{
    AttachNodeToServer(*this, DecalsServer());
}

SgDecalsNode::~SgDecalsNode()
{
    ReleaseNodeLinks(*this, DecalsServer());
}

DataServer* SgDecalsNode::DecalsServer()
{
    return ApplicationServer(tkx::tkxApplication::kDecalsServer);
}

Object* SgDecalsNode::Clone() const
{
    return new SgDecalsNode(*this);
}

INodeServer* SgDecalsNode::GetServer()
{
    return DecalsServer();
}

bool SgDecalsNode::SetParam(int id, const void* value)
{
    if (SgNode::SetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        SetServerItem(*static_cast<const int32_t*>(value));
        return true;
    }
    if (id != kAddDecalParam && id != kReprojectParam)
        return false;
    // Without a server the request is dropped, yet the id counts as known and the answer is true.
    if (DataServer* server = DecalsServer()) {
        // The record only wraps the caller's pointer and lives for this call.
        const NodeValueRecord record{value, this};
        server->SetItemParam(GetServerItem(), id, &record);
    }
    return true;
}

bool SgDecalsNode::GetParam(int id, void* value)
{
    if (SgNode::GetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    }
    // The pointer given below is to the member itself, so it is valid only as long as the node.
    if (id != kDecalSetParam)
        return false;
    *static_cast<tkx::Decals**>(value) = &m_decals;
    return true;
}

bool SgDecalsNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert(kServerItemParam);
    return true;
}

bool SgDecalsNode::Render(int, const CMatrix*, int, int)
{
    DataServer* server = DecalsServer();
    if (GetServerItem() < 0 || !server)
        return false;
    const NodeMatrixRecord record{&GetRenderMatrix(), this};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgDecalsNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    // The box is a fixed cube from -20 to 20 on each axis, whatever decals the set holds.
    const float extent = GetServerItem() >= 0 ? sgdecalsnode::kBoundsExtent : 0.0f;
    min.Set(-extent, -extent, -extent);
    max.Set(extent, extent, extent);
}
