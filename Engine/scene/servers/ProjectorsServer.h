// The projectors server: the data server of projected lights, such as headlights and
// searchlights. An item is a texture projected from a point along a direction with a reach,
// read from a descriptor whose top element "Projector" holds "Radius" (an integer, 0 when
// absent) and "Texture". An SgProjectorNode places an item: the node's local Y axis is the
// direction, its origin the point. Each projector adds its texture, in one stencil scope so that
// no pixel is lit twice, over the landscape cells its frustum sees, the roads on those cells and
// the animated models there (the models renderer's projector mode).
#pragma once
#include "Core/math/CMatrix.h"
#include "Engine/scene/servers/LightSourceServer.h"

struct ProjectorItemData : tkx::KernelHeap {
    int32_t radius = 0;
    tkx::TexHandle texture = -1;
};

class ProjectorsServer final : public LightSourceServer {
public:
    static constexpr int kRadiusParam = 10241;
    static constexpr const char* kAttenuationTexture = "data\\textures\\attenuation_256.tga";

    // Loads the attenuation texture on the device.
    explicit ProjectorsServer(tkx::IDevice* device, platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    ~ProjectorsServer() override;

    // Releases every item's texture and empties the list.
    bool Deactivate() override;
    int LoadItem(const char* fileSpec, const CStr& id) override;
    // 10241 the radius as a float, then the base's ids.
    bool GetItemParam(int item, int id, void* out) override;

    // Null for an item that does not exist.
    const ProjectorItemData* GetProjector(int item) const;
    tkx::TexHandle GetAttenuationTexture() const { return m_attenuation; }
    // World space to the projector's texture space after its view: a perspective of 60 degrees
    // (aspect 1, near 0.1, far 100) times the clip-to-texture map (x and y halved and biased by
    // 0.5, y downward).
    static CMatrix TextureProjection();
    // The statistics of every projectors server, shown at y 284, 296 and 308.
    static LightPassStatistics& Statistics();

private:
    void SetBeginStages() override;
    void DrawSource(int item, const NodeLightRecord& record) override;

    tkx::TexHandle m_attenuation = -1;
    CMatrix m_projection;
};

// A new, inactive projectors server on the device.
DataServer* CreateProjectorsServer(tkx::IDevice* device);
