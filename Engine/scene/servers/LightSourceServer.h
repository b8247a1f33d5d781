// The base of the two servers that add light sources to the drawn scene, the projectors and the
// point lights (ProjectorsServer.h, LightsServer.h). The scene graph draws their nodes one by
// one, each between the server's begin and end calls: the begin pushes additive drawing over
// the depth already drawn (ProjectedRenderStates.h) without lighting, fog or alpha test and,
// once per frame while g_showProjectorsStats is on, shows the kind's statistics; the node then
// hands its render record (NodeLightRecord) to the server, which draws the source. Every
// drawing call adds its milliseconds to the server's profiler section and returns them.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/LightPass.h"
#include "platform/MonotonicClock.h"

class World;

namespace tkx {
class IDevice;
class IEffect;
class ProfilerSection;
}  // namespace tkx

struct NodeLightRecord;

class LightSourceServer : public DataServer, public tkx::KernelHeap {
public:
    int RenderItem(int item, const void* parameters) override;
    // Loads each entry in order; a failure is logged with the kind's prefix, then the next.
    void ReadItems(DescriptorList& descriptors) override;

protected:
    LightSourceServer(tkx::IDevice* device, platform::MillisecondClock clock, const char* sectionName,
                      LightPassStatistics& statistics, const char* readFailurePrefix);

    // The kind's stage set-up after the common begin states.
    virtual void SetBeginStages() = 0;
    virtual void DrawSource(int item, const NodeLightRecord& record) = 0;

    // The landscape cells the volume reaches within g_projectorsFarDist rings, each drawn with
    // the cell effect and its diffuse texture on the stage (and on the effect's diffuse map of
    // that number), collecting the lit cells and models.
    void DrawLitCells(World& world, LightVolume& volume, tkx::IEffect* cellEffect, int diffuseStage, LitCells& lit);
    // The road pieces of the lit cells that the volume reaches, in the road pass of the kind.
    void DrawLitRoads(World& world, const LitCells& lit, int roadKind, LightVolume& volume);

    tkx::IDevice* m_device;
    LightPassStatistics& m_statistics;

private:
    void BeginPass();
    void EndPass();

    platform::MillisecondClock m_clock;
    tkx::ProfilerSection* m_section;
    const char* m_readFailurePrefix;
};
