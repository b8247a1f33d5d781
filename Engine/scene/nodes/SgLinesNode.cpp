/*
 * Draws one item of the lines server at a scene node's place, with the colour and size kept in the
 * node itself. Parameter calls go to the base class first, and the switch here handles what it
 * refuses. Render packs size, colour and matrix into a record for the server, while the size also
 * shapes the local box.
 */
#include "Engine/scene/nodes/SgLinesNode.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/servers/DataServer.h"

tkx::Class SgLinesNode::s_class = {"SgLinesNode", sizeof(SgLinesNode), tkx::CreateInstanceOf<SgLinesNode>,
                                   &SgNode::StaticClass};

Object* SgLinesNode::Clone() const
{
    return new SgLinesNode(*this);
}

INodeServer* SgLinesNode::GetServer()
{
    return ApplicationServer(tkx::tkxApplication::kLinesServer);
}

bool SgLinesNode::SetParam(int id, const void* value)
{
    if (SgNode::SetParam(id, value))
        return true;
    // SgNode refuses kServerItemParam instead of storing it in its block, which leaves the id to
    // this switch.
    switch (id) {
    case kServerItemParam:
        SetServerItem(*static_cast<const int32_t*>(value));
        return true;
    case kColorParam:
        m_color = *static_cast<const uint32_t*>(value);
        return true;
    case kSizeParam:
        m_size = *static_cast<const int32_t*>(value);
        return true;
    default:
        return false;
    }
}

bool SgLinesNode::GetParam(int id, void* value)
{
    if (SgNode::GetParam(id, value))
        return true;
    switch (id) {
    case kServerItemParam:
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    case kColorParam:
        *static_cast<uint32_t*>(value) = m_color;
        return true;
    case kSizeParam:
        *static_cast<int32_t*>(value) = m_size;
        return true;
    default:
        return false;
    }
}

bool SgLinesNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert({kColorParam, kSizeParam});
    return true;
}

bool SgLinesNode::Render(int flags, const CMatrix* matrix, int, int)
{
    DataServer* server = ApplicationServer(tkx::tkxApplication::kLinesServer);
    if (GetServerItem() < 0 || !server)
        return false;
    LinesRenderRecord record{m_size, m_color, CMatrix::Identity()};
    // A null matrix stands for the identity, so modes 1 and 2 then give the node's own matrix.
    GetRenderWorldMatrix(record.matrix, flags, matrix ? *matrix : CMatrix::Identity());
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgLinesNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    const float size = float(m_size);
    // Size 5 gives (-5, -1, -5) to (5, 1, 5); Update applies the node's scale afterwards.
    min.Set(-size, -1.0f, -size);
    max.Set(size, 1.0f, size);
}
