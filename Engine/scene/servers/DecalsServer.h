// The decals server: the data server of decal kinds. An item is a texture with a box size (a
// bullet hole, a scorch), read from a small descriptor file whose top element "Decal" holds
// "width", "height" and "depth" (0.1 each when absent) and "texture". The decals themselves
// live in the decal set of each SgDecalsNode (Decals.h): a node forwards a placement (10497)
// or a re-projection (10498) with itself, and the server adds the item's size and hands both to
// the node's set. In the scene's decal pass the server draws each node's set with the item's
// texture, blended over what is drawn. The server owns the decal shaders all sets share.
//
// A set keeps its decals when the level's items are released; drawn after that, it uses
// whatever texture its item's old handle names by then, which does no harm.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Engine/Decals.h"
#include "Engine/scene/servers/DataServer.h"
#include "platform/MonotonicClock.h"

namespace tkx {
class IDevice;
class ProfilerSection;
}  // namespace tkx

struct DecalItemData : tkx::KernelHeap {
    static constexpr float kDefaultSize = 0.1f;
    float width = kDefaultSize;
    float height = kDefaultSize;
    float depth = kDefaultSize;
    tkx::TexHandle texture = -1;
};

// The value of the node parameter 10497: the decal's frame at the hit, then the mesh it is cut
// from. 10498 takes the new mesh alone (with the replaced mesh's key).
struct DecalPlacement {
    CVector center;
    CVector axis;
    CVector tangent;
    tkx::DecalMesh mesh;
};

class DecalsServer final : public DataServer, public tkx::KernelHeap {
public:
    static constexpr int kDecalSetParam = 10496;
    static constexpr int kAddDecalParam = 10497;
    static constexpr int kReprojectParam = 10498;
    // The node's transparency mode whose value the decals are drawn with.
    static constexpr int kValueTransparency = 3;

    // Loads the decal shaders on the device; without one nothing is loaded or drawn.
    explicit DecalsServer(tkx::IDevice* device, platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    // Releases the decal shaders and the items.
    ~DecalsServer() override;

    // Releases every item's texture and empties the list.
    bool Deactivate() override;
    // The existing item of the id, else the item read from the descriptor; -1 on failure.
    int LoadItem(const char* fileSpec, const CStr& id) override;
    // 10497 and 10498 take {value, node} (NodeRenderRecords.h), then the base's ids.
    bool SetItemParam(int item, int id, const void* value) override;
    // The decal pass: the begin and end states, and an item drawn for {render matrix, node}.
    int RenderItem(int item, const void* parameters) override;
    void ReadItems(DescriptorList& descriptors) override;

    // Null for an item that does not exist.
    const DecalItemData* GetDecal(int item) const;

private:
    void BeginPass();
    void EndPass();
    void DrawNode(const DecalItemData& decal, const void* record);

    tkx::IDevice* m_device;
    platform::MillisecondClock m_clock;
    tkx::ProfilerSection* m_section;
};

// A new, inactive decals server on the device.
DataServer* CreateDecalsServer(tkx::IDevice* device);
