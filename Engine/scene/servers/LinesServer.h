// The sight-indicator lines server: four built-in items, the ground markers that SgLinesNode
// shows ("LSI_CIRCLE", "LSI_SIGHT", "LSI_FLOWER", "LSI_ARROW", SightShapes.h), drawn as debug
// lines that follow the terrain under the node's frame: the arrow turns with the node, the
// others keep the world's axes. The server reads no file.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/servers/DataServer.h"

namespace tkx {
class IDevice;
}  // namespace tkx

class LinesServer final : public DataServer, public tkx::KernelHeap {
public:
    // The items, in the order of SightShape.
    static constexpr int kArrow = 3, kShapeCount = 4;

    explicit LinesServer(tkx::IDevice* device);
    ~LinesServer() override;

    // Active, with the four shapes appended (again on every call).
    bool Activate() override;
    // Inactive; the shapes stay.
    bool Deactivate() override;
    int LoadItem(const char* fileSpec, const CStr& id) override;
    bool GetItemParam(int item, int id, void* out) override;
    bool SetItemParam(int item, int id, const void* value) override;
    // kBeginBatch and kEndBatch the pass states; a shape draws for its LinesRenderRecord.
    int RenderItem(int item, const void* parameters) override;
    void ReadItems(DescriptorList& descriptors) override;

private:
    tkx::IDevice* m_device;
};

// A new, inactive lines server on the device.
DataServer* CreateLinesServer(tkx::IDevice* device);
