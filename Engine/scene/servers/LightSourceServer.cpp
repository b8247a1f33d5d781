#include "Engine/scene/servers/LightSourceServer.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/ProjectedRenderStates.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/servers/ServerCallTimer.h"
#include "dxrender9/IDevice.h"

using namespace tkx;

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
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
    m_device->SetTextureOp(1, kColourChannel, kStageOff);
    m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
}
