/*
 * Loads one texture per item and sets the device's blending for sprites that are drawn elsewhere.
 * RenderItem is the entry to the pass: kBeginBatch sets the common states, each item then sets its
 * own blend and texture, and kEndBatch undoes the pushed states. Begin and end must come in pairs,
 * since one pushes what the other pops.
 */
#include "Engine/scene/servers/SpritesServer.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/ProjectedRenderStates.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/servers/ServerCallTimer.h"
#include "dxrender9/IDevice.h"

#include <cstdint>

using namespace tkx;

namespace spritesserver {

// Destination colour times source colour, nothing added: the sprite darkens what it covers.
constexpr int kBlendMultiply = 91;
// Texture plus vertex colour minus one half.
constexpr int kAddSigned = 6;
constexpr int kAlphaBlendedReference = 1;
constexpr double kNoPhase = -1.0;

// The payload pointer is the texture handle itself, not an address. Handle -1 survives the round
// trip through intptr_t, and a null payload reads as handle 0.
TexHandle HandleOf(const void* payload)
{
    return TexHandle(reinterpret_cast<intptr_t>(payload));
}

}  // namespace spritesserver

DataServer* CreateSpritesServer(IDevice* device)
{
    return new SpritesServer(device);
}

SpritesServer::SpritesServer(IDevice* device, platform::MillisecondClock clock)
    : m_device(device), m_clock(clock), m_section(AddServerProfilerSection("sprites"))
{
}

SpritesServer::~SpritesServer()
{
    Deactivate();
}

bool SpritesServer::Deactivate()
{
    // The textures are released while the list still holds their handles; only then is it emptied,
    // and the name index rebuilt so that no id leads to a removed entry.
    DataServer::Deactivate();
    if (m_device)
        for (const Item& item : Items()) {
            TexHandle texture = spritesserver::HandleOf(item.payload);
            m_device->ReleaseTexture(texture);
        }
    Items().clear();
    RebuildNameIndex();
    return true;
}

TexHandle SpritesServer::GetTexture(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? spritesserver::HandleOf(entry->payload) : TexHandle(-1);
}

int SpritesServer::LoadItem(const char* fileSpec, const CStr& id)
{
    // A known id returns at once, and its fileSpec is not even looked at.
    if (const int existing = GetItemByName(id, false); existing != -1)
        return existing;
    CStr path;
    if (!FileReferencePath(fileSpec, path))
        return -1;
    // Without a device the item is still added, with -1 as its texture.
    TexHandle texture = -1;
    if (m_device) {
        m_device->LoadTexture(&texture, path, 0);
        m_device->SetTextureParam(texture, kAddressU, kClamp);
        m_device->SetTextureParam(texture, kAddressV, kClamp);
    }
    return AppendItem(reinterpret_cast<void*>(intptr_t(texture)), path, path, id);
}

void SpritesServer::ReadItems(DescriptorList& descriptors)
{
    LoadRequestedItems(descriptors);
}

int SpritesServer::RenderItem(int item, const void* parameters)
{
    // Started before the first test, so each return path reports a time, even when nothing is
    // drawn.
    ServerCallTimer timer(m_section, m_clock);
    if (!m_device)
        return timer.Finish();
    if (item == kBeginBatch)
        BeginSprite();
    else if (item == kEndBatch)
        EndSprite();
    else if (item >= 0 && parameters)
        SetSpriteBlend(item, static_cast<const SpriteRenderRecord*>(parameters)->mode);
    return timer.Finish();
}

void SpritesServer::BeginSprite()
{
    PushProjectedRenderStates(*m_device);
    m_device->SetCullMode(kCullClockwise, false);
    // Sprites use stage 0 alone: stage 1 loses its texture here and its operations are switched
    // off below.
    m_device->SetTexture(1, -1, spritesserver::kNoPhase);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
    m_device->SetTextureOp(1, kColourChannel, kStageOff);
    m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
    m_device->SetAlphaTest(CVAR(alphaTestWorld).GetI(), false);
    m_device->SetBlendMode(spritesserver::kBlendMultiply, false);
    const CMatrix identity = CMatrix::Identity();
    m_device->SetWorldMatrix(&identity);
}

void SpritesServer::EndSprite()
{
    PopProjectedRenderStates(*m_device);
    // Alpha test and blending were set in BeginSprite without a push, so they are reset by hand
    // after the pop.
    m_device->SetAlphaTest(0, false);
    m_device->SetBlendMode(kBlendOff, false);
}

void SpritesServer::SetSpriteBlend(int item, int mode)
{
    switch (mode) {
    case kMultiplying:
        m_device->SetBlendMode(spritesserver::kBlendMultiply, false);
        // With vertex colour 0.5 the stage yields the texture's own value: texture 1.0 leaves the
        // destination as it is, 0.3 darkens it to 30 percent. The other modes set the operation
        // back to modulate, because the previous sprite may have left this one.
        m_device->SetTextureOp(0, kColourChannel, spritesserver::kAddSigned);
        break;
    case kAdditive:
        m_device->SetBlendMode(kBlendAdd, false);
        m_device->SetTextureOp(0, kColourChannel, kModulate);
        break;
    case kAlphaBlended:
        m_device->SetBlendMode(kBlendAlpha, false);
        m_device->SetTextureOp(0, kColourChannel, kModulate);
        m_device->SetAlphaTest(spritesserver::kAlphaBlendedReference, false);
        break;
    // An unknown mode keeps the blending already set but still gets its texture.
    default:
        break;
    }
    m_device->SetTexture(0, GetTexture(item), spritesserver::kNoPhase);
}
