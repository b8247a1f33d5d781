// The sprites server: the data server of sprite textures, flat pictures that SgSpriteNode lays
// onto the geometry below it. An item is one clamped texture. In the sprite pass the server
// pushes the overlay depth states around each sprite node, then sets the blending of the
// node's mode and binds the item's texture; it draws no geometry of its own.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/servers/DataServer.h"
#include "dxrender9/DeviceTypes.h"
#include "platform/MonotonicClock.h"

namespace tkx {
class IDevice;
class ProfilerSection;
}  // namespace tkx

class SpritesServer final : public DataServer, public tkx::KernelHeap {
public:
    // The sprite modes of the node's record.
    static constexpr int kMultiplying = 0, kAdditive = 1, kAlphaBlended = 2;

    explicit SpritesServer(tkx::IDevice* device, platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    ~SpritesServer() override;

    // Releases every item's texture and empties the list.
    bool Deactivate() override;
    // The existing item of the id, else the texture of the file ("file:" only); -1 for another
    // protocol, logged.
    int LoadItem(const char* fileSpec, const CStr& id) override;
    // kBeginBatch and kEndBatch the pass states; an item the sprite's blending and texture for
    // its SpriteRenderRecord. The milliseconds the call took.
    int RenderItem(int item, const void* parameters) override;
    void ReadItems(DescriptorList& descriptors) override;

    // -1 for an item that does not exist.
    tkx::TexHandle GetTexture(int item) const;

private:
    void BeginSprite();
    void EndSprite();
    void SetSpriteBlend(int item, int mode);

    tkx::IDevice* m_device;
    platform::MillisecondClock m_clock;
    tkx::ProfilerSection* m_section;
};

// A new, inactive sprites server on the device.
DataServer* CreateSpritesServer(tkx::IDevice* device);
