// One record of the render device's scratch mesh table: the mesh an optimisation works on,
// taken when the operation starts and freed before it returns, so the table holds at most one
// mesh in use and keeps its free slots for reuse.
#pragma once
#include "dxrender9/DeviceTypes.h"
#include "platform/d3d9gl/D3DXMesh.h"

#include <memory>

namespace tkx {

struct MeshSlot {
    std::unique_ptr<D3DXMesh> mesh;  // null marks a free slot
    int vertexCount = 0;
    int triangleCount = 0;
    VertexType vertexType{};
};

}  // namespace tkx
