/*
 * Frames the drawing of each light source with render states and supplies the landscape and road
 * drawing that the derived servers share. RenderItem is the single entry: the begin value pushes
 * states, an item number draws that source through DrawSource, and the end value restores them, so
 * the calls must come in that order and in pairs. A derived DrawSource calls DrawLitCells first,
 * because the cell keys it collects are what DrawLitRoads works from.
 */
#include "Engine/scene/servers/LightSourceServer.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/ProjectedRenderStates.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/servers/ServerCallTimer.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

using namespace tkx;

// The statistics are held by reference and the failure prefix as a bare pointer, so both must
// outlive the server.
LightSourceServer::LightSourceServer(IDevice* device, platform::MillisecondClock clock, const char* sectionName,
                                     LightPassStatistics& statistics, const char* readFailurePrefix)
    : m_device(device), m_statistics(statistics), m_clock(clock), m_section(AddServerProfilerSection(sectionName)),
      m_readFailurePrefix(readFailurePrefix)
{
}

void LightSourceServer::ReadItems(DescriptorList& descriptors)
{
    LoadRequestedItems(descriptors, m_readFailurePrefix);
}

int LightSourceServer::RenderItem(int item, const void* parameters)
{
    ServerCallTimer timer(m_section, m_clock);
    // Without a device nothing is drawn, yet the call is still timed. The two batch values are
    // tested before the number is used as an item, and an item without a payload or a call without
    // a record is passed over, so DrawSource can count on both.
    if (m_device) {
        if (item == kBeginBatch)
            BeginPass();
        else if (item == kEndBatch)
            EndPass();
        else if (GetItem(item) && GetItem(item)->payload && parameters)
            DrawSource(item, *static_cast<const NodeLightRecord*>(parameters));
    }
    return timer.Finish();
}

// Each state pushed here needs its pop in EndPass. The alpha test is set directly, not pushed, so
// both functions switch it off explicitly.
void LightSourceServer::BeginPass()
{
    PushProjectedRenderStates(*m_device);
    m_device->PushAndSetCullMode(kCullCounterClockwise);
    m_device->SetAlphaTest(0, false);
    m_device->PushAndSetLighting(false);
    m_device->PushAndSetBlendMode(kBlendAdd);
    m_device->PushAndSetFogEnable(false);
    SetBeginStages();
    m_statistics.ShowOncePerFrame(*m_device, g_Kernel->GetTimer()->GetFrameCount());
}

void LightSourceServer::EndPass()
{
    PopProjectedRenderStates(*m_device);
    m_device->PopCullMode();
    m_device->SetAlphaTest(0, false);
    m_device->PopLighting();
    m_device->PopBlendMode();
    m_device->PopFogEnable();
    // Texture stages are not stacked either: whatever SetBeginStages chose is replaced by fixed
    // values, with stage 0 modulating colour and taking alpha from the texture, and stage 1 off.
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
    m_device->SetTextureOp(1, kColourChannel, kStageOff);
    m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
}

void LightSourceServer::DrawLitCells(World& world, LightVolume& volume, IEffect* cellEffect, int diffuseStage,
                                     LitCells& lit)
{
    Landscape& landscape = world.GetLandscape();
    // The effect's map number follows the device stage: stage 0 uses DIFFUSE_MAP_0 and stage 1 the
    // number after it.
    const int diffuseMap = DIFFUSE_MAP_0 + diffuseStage;
    WalkLitCells(world, CVAR(g_projectorsFarDist).GetI(), volume,
                 [&](int x, int z) {
                     const TexHandle diffuse = landscape.GetDiffuseTexture(x, z);
                     if (cellEffect) {
                         const std::array<float, 4> transform = landscape.GetDiffuseTexParams(x, z, true);
                         cellEffect->SetVector(USER_FLOAT4_PARAM2, transform[0], transform[1], transform[2], transform[3]);
                         cellEffect->SetTexture(diffuseMap, diffuse);
                     }
                     // Set on the device as well as on the effect, so the cell also has its
                     // texture when cellEffect is null.
                     m_device->SetTexture(diffuseStage, diffuse, -1.0);
                     landscape.RenderCell(x, z, cellEffect);
                     // Counted per light: a cell reached by two lights adds 2.
                     ++m_statistics.cells;
                 },
                 lit);
}

void LightSourceServer::DrawLitRoads(World& world, const LitCells& lit, int roadKind, LightVolume& volume)
{
    IWorldRoads* roads = world.GetRoads();
    if (!roads || lit.keys.empty())
        return;
    // A lit cell can hold road pieces that the light itself does not reach, so each piece is
    // tested by its own sphere too.
    const VolumeRoadFilter reached(volume);
    roads->Render(lit.keys, roadKind, &reached);
}
