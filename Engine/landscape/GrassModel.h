// One entry of the grass model table: a small model made ready for instanced drawing. Its
// vertex and index buffers hold P copies of the model's first mesh (P = GrassBatchSize), so that
// one draw call places up to P instances, each through two vertex-shader registers. Copy i of a
// vertex is {x, y, z, 2i, u, v} (vertex format 20): the fourth float tells the shader where its
// instance's registers are; copy i of the indices adds i x vertexCount.
#pragma once
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"

namespace tkx {
class IDevice;
}

struct GrassModel {
    int vertexBuffer = -1;
    int indexBuffer = -1;
    tkx::TexHandle texture = -1;
    int vertexCount = 0;
    int triangleCount = 0;
    int indexCount = 0;
    // The model file name as it was registered (case kept).
    CStr name;
    // The length of the bounding box's diagonal.
    float size = 0.0f;
};

// The registers of the vertex shader that the instances of a batch use: two each from c30.
inline constexpr int kGrassFirstInstanceRegister = 30;
inline constexpr int kGrassMaxBatch = 256;

// (GetMaxVertexShaderConst - 30) / 2, at most 256; 0 or less when the device has too few registers.
int GrassBatchSize(tkx::IDevice& device);

// Reads the model file (the draft reader, or the tagged reader while loadFromGAM is on; the
// extension's first letter follows the reader) and builds the entry's buffers; false, with
// nothing kept, when the file does not load, has no usable mesh or its copies do not fit 16-bit
// indices.
bool LoadGrassModel(tkx::IDevice& device, const CStr& name, GrassModel& model);
// Gives back the buffers and the texture; the entry is then empty.
void ReleaseGrassModel(tkx::IDevice& device, GrassModel& model);
