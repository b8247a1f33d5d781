/*
 * Turns decal descriptors into items that hold a box size and a texture handle, and applies those
 * items to the decal sets of scene nodes. SetItemParam and RenderItem both receive a record naming
 * the node, and DecalSetOf asks that node for its set. Drawing is bracketed: RenderItem with
 * kBeginBatch, then a call for each node, then kEndBatch, because DrawNode relies on the states
 * BeginPass has set. Without a device, neither texture loading nor drawing takes place.
 */
#include "Engine/scene/servers/DecalsServer.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/ItemDescriptorFile.h"
#include "Engine/scene/servers/ServerCallTimer.h"
#include "dxrender9/IDevice.h"

using namespace tkx;
using namespace tkx::cmn;

namespace decalsserver {

constexpr ItemDescriptorTexts kDecalTexts = {"Decal", "DecalsServer:: cannot load ",
                                             "DecalsServer:: decal descriptor missing in "};
constexpr int kTextureLoadMode = 2;
constexpr int kDepthTestNoWrite = 2;

// The pointer stays null when the node is null or does not answer the parameter, so callers must
// test the result.
Decals* DecalSetOf(SgNode* node)
{
    Decals* decals = nullptr;
    if (node)
        node->GetParam(DecalsServer::kDecalSetParam, &decals);
    return decals;
}

}  // namespace decalsserver

DataServer* CreateDecalsServer(IDevice* device)
{
    return new DecalsServer(device);
}

DecalsServer::DecalsServer(IDevice* device, platform::MillisecondClock clock)
    : m_device(device), m_clock(clock), m_section(AddServerProfilerSection("decals"))
{
    if (m_device)
        Decals::InitShaders(*m_device);
}

DecalsServer::~DecalsServer()
{
    Decals::ReleaseShaders();
    Deactivate();
}

bool DecalsServer::Deactivate()
{
    DataServer::Deactivate();
    // Each texture is released before the payload holding its handle is deleted. Rebuilding the
    // index after the list is cleared removes names that would still map to old positions.
    for (Item& item : Items()) {
        auto* decal = static_cast<DecalItemData*>(item.payload);
        if (decal && m_device)
            m_device->ReleaseTexture(decal->texture);
        delete decal;
        item.payload = nullptr;
    }
    Items().clear();
    RebuildNameIndex();
    return true;
}

const DecalItemData* DecalsServer::GetDecal(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? static_cast<const DecalItemData*>(entry->payload) : nullptr;
}

int DecalsServer::LoadItem(const char* fileSpec, const CStr& id)
{
    // Searches the items themselves, since the name index is rebuilt only after a whole list is
    // read and would miss items added earlier in the same read. A repeated id returns the first
    // item without opening its descriptor.
    if (const int existing = GetItemByName(id, false); existing != -1)
        return existing;
    ItemDescriptor descriptor;
    if (!OpenItemDescriptor(*this, fileSpec, decalsserver::kDecalTexts, descriptor))
        return -1;
    auto* decal = new DecalItemData;
    const XmlNode* element = descriptor.element.get();
    ReadXmlFloat(decal->width, element, "width");
    ReadXmlFloat(decal->height, element, "height");
    ReadXmlFloat(decal->depth, element, "depth");
    CStr texture;
    // With no texture attribute or no device the handle stays -1, and the item is appended all the
    // same.
    if (ReadXmlString(texture, element, "texture") && m_device)
        m_device->LoadTexture(&decal->texture, texture, decalsserver::kTextureLoadMode);
    return AppendItem(decal, descriptor.path, descriptor.path, id);
}

void DecalsServer::ReadItems(DescriptorList& descriptors)
{
    LoadRequestedItems(descriptors, "DecalsServer: cannot read ");
}

bool DecalsServer::SetItemParam(int item, int id, const void* value)
{
    ServerCallTimer timer(m_section, m_clock);
    const DecalItemData* decal = GetDecal(item);
    const auto* record = static_cast<const NodeValueRecord*>(value);
    if (decal && record && (id == kAddDecalParam || id == kReprojectParam)) {
        if (Decals* decals = decalsserver::DecalSetOf(record->node)) {
            if (id == kAddDecalParam) {
                const auto& placement = *static_cast<const DecalPlacement*>(record->value);
                const DecalRecord box{placement.center, placement.axis,  placement.tangent,
                                      decal->width,     decal->height, decal->depth};
                decals->AddDecal(box, placement.mesh);
            } else {
                decals->Reproject(*static_cast<const DecalMesh*>(record->value));
            }
        }
    }
    // The base is called for every id, including the two handled above, and its answer is the
    // result.
    const bool taken = DataServer::SetItemParam(item, id, value);
    timer.Finish();
    return taken;
}

int DecalsServer::RenderItem(int item, const void* parameters)
{
    ServerCallTimer timer(m_section, m_clock);
    if (m_device) {
        if (item == kBeginBatch)
            BeginPass();
        else if (item == kEndBatch)
            EndPass();
        else if (const DecalItemData* decal = GetDecal(item); decal && parameters)
            DrawNode(*decal, parameters);
    }
    return timer.Finish();
}

// EndPass pops the five pushed states in reverse order, so a push added here needs its pop there,
// or the device's state stacks lose their balance.
void DecalsServer::BeginPass()
{
    m_device->PushAndSetCullMode(kCullCounterClockwise);
    m_device->PushAndSetDepthMode(decalsserver::kDepthTestNoWrite);
    m_device->PushAndSetBlendMode(kBlendAlpha);
    m_device->PushAndSetFogEnable(true);
    m_device->PushAndSetLighting(false);
    m_device->SetAlphaTest(0, false);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kModulate);
    m_device->SetTextureOp(1, kColourChannel, kStageOff);
    m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
}

void DecalsServer::EndPass()
{
    m_device->PopLighting();
    m_device->PopFogEnable();
    m_device->PopBlendMode();
    m_device->PopDepthMode();
    m_device->PopCullMode();
}

void DecalsServer::DrawNode(const DecalItemData& decal, const void* record)
{
    const auto& node = *static_cast<const NodeMatrixRecord*>(record);
    Decals* decals = decalsserver::DecalSetOf(node.node);
    // Returning before the view matrix is pushed keeps the push and pop below paired.
    if (!decals || !node.matrix)
        return;
    DecalsRenderParams params;
    params.texture = decal.texture;
    // A node transparency of 0.4 is passed on as 0.4 in mode 3, but as 1.0 in any other mode.
    params.trans = node.node->GetTransparencyMode() == kValueTransparency ? node.node->GetTransparency() : 1.0f;
    m_device->PushMultiplyViewMatrix(node.matrix);
    decals->Render(params);
    m_device->PopViewMatrix();
}
