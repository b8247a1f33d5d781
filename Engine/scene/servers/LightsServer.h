// The point-lights server: the data server of coloured lights of limited reach. An item is read
// from a descriptor whose top element "Light" holds "Radius" (an integer, 10 when absent),
// "Color" (three numbers, white when absent) and "Ttl" (kept, -1 when absent). An
// SgPointLightSourceNode places an item at its origin. Each light adds its colour, in one
// stencil scope so that no pixel is lit twice, over the landscape cells it reaches, the roads on
// those cells and the animated models there (the models renderer's point-light mode).
//
// The server also loads the lens flare's textures (LensFlare.h) while it is active; one that is
// missing keeps the handle the device gives for it.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/scene/servers/LightSourceServer.h"

struct LightItemData : tkx::KernelHeap {
    static constexpr int32_t kDefaultRadius = 10;
    int32_t radius = kDefaultRadius;
    CVector colour{1.0f, 1.0f, 1.0f};
    float timeToLive = -1.0f;
};

class LightsServer final : public LightSourceServer {
public:
    static constexpr int kRadiusParam = 8449;

    explicit LightsServer(tkx::IDevice* device, platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    ~LightsServer() override;

    // Also loads the flare textures.
    bool Activate() override;
    // Empties the list and releases the flare textures.
    bool Deactivate() override;
    int LoadItem(const char* fileSpec, const CStr& id) override;
    // 8449 the radius as a float, then the base's ids.
    bool GetItemParam(int item, int id, void* out) override;

    // Null for an item that does not exist.
    const LightItemData* GetLight(int item) const;
    // The statistics of every lights server, shown at y 320, 332 and 344.
    static LightPassStatistics& Statistics();

private:
    void SetBeginStages() override;
    void DrawSource(int item, const NodeLightRecord& record) override;
};

// A new, inactive lights server on the device.
DataServer* CreateLightsServer(tkx::IDevice* device);
