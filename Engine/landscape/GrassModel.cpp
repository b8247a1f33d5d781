/*
 * Turns a model file into the buffers of one grass table entry. LoadGrassModel asks GrassBatchSize
 * for the number of copies, loads the file through the reader the setting selects and lets
 * UsableMesh vet the first mesh. FillVertices and FillIndices then write the copies into a local
 * entry, which reaches the caller only when both succeed. ReleaseGrassModel clears finished and
 * half-built entries alike, relying on -1 marking a handle that is not held.
 */
#include "Engine/landscape/GrassModel.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace grassmodel {
namespace {

// Position first, then the normal, then the texture coordinates at byte 24.
constexpr int kSourceStride = 32;
constexpr int kSourceUv = 24;

struct GrassVertex {
    float x, y, z, registerOffset, u, v;
};
// FillVertices steps a GrassVertex pointer through locked buffer memory, so padding here would
// shift every vertex after the first.
static_assert(sizeof(GrassVertex) == 24);

// The first letter of the extension (of the name when it has none) names the reader's file kind.
CStr FileOfReader(const CStr& name, bool tagged)
{
    std::string file = name.c_str();
    const size_t dot = file.rfind('.');
    const size_t letter = dot == std::string::npos ? 0 : dot + 1;
    // With tagged on, "fern.sam" becomes "fern.gam". An empty name, or one ending in a dot, has no
    // letter to replace and passes unchanged.
    if (letter < file.size())
        file[letter] = tagged ? 'g' : 's';
    return CStr(file.c_str());
}

bool FillVertices(tkx::IDevice& device, const tkx::ModelMesh& mesh, int copies, GrassModel& model)
{
    const int count = copies * mesh.vertexCount;
    if (device.CreateVertexBuffer(&model.vertexBuffer, tkx::VERTEX_GRASSTEST, count, "Grass", 0) < 0)
        return false;
    auto* out = static_cast<GrassVertex*>(device.LockVertexBuffer(model.vertexBuffer, count, 0, 0));
    // The new buffer's handle is already in model here, so the caller can release it after a
    // failed lock.
    if (!out)
        return false;
    // Copies lie one after another, each a full run of vertexCount vertices, which is the layout
    // FillIndices counts on. Copy 3 stores 6 as its register offset, meaning c36 and c37.
    for (int copy = 0; copy < copies; ++copy)
        for (int i = 0; i < mesh.vertexCount; ++i) {
            // Stepping by the mesh's own stride lets vertices longer than 32 bytes work; the
            // normal and any extra bytes are skipped.
            const uint8_t* source = mesh.vertices.data() + size_t(i) * size_t(mesh.vertexStride);
            float position[3], uv[2];
            std::memcpy(position, source, sizeof position);
            std::memcpy(uv, source + kSourceUv, sizeof uv);
            *out++ = {position[0], position[1], position[2], float(2 * copy), uv[0], uv[1]};
        }
    device.UnlockVertexBuffer(model.vertexBuffer);
    return true;
}

bool FillIndices(tkx::IDevice& device, const tkx::ModelMesh& mesh, int copies, GrassModel& model)
{
    const int count = copies * mesh.indexCount;
    if (device.CreateIndexBuffer(&model.indexBuffer, count, false) < 0)
        return false;
    uint16_t* out = device.LockIndexBuffer(model.indexBuffer, count, 0, 0);
    if (!out)
        return false;
    // With 100 vertices per copy, index 5 of copy 2 becomes 205. The cast loses nothing because
    // UsableMesh has bounded the highest result.
    for (int copy = 0; copy < copies; ++copy)
        for (int i = 0; i < mesh.indexCount; ++i)
            *out++ = uint16_t(mesh.indices[size_t(i)] + copy * mesh.vertexCount);
    device.UnlockIndexBuffer(model.indexBuffer);
    return true;
}

// The first mesh, when its vertices hold the grass layout and its copies fit 16-bit indices.
const tkx::ModelMesh* UsableMesh(const tkx::AnimatedModel& model, int copies)
{
    if (model.m_Meshes.empty())
        return nullptr;
    const tkx::ModelMesh& mesh = model.m_Meshes.front();
    const bool layout = mesh.vertexStride >= kSourceStride && mesh.vertexCount > 0 &&
                        mesh.vertices.size() >= size_t(mesh.vertexCount) * size_t(mesh.vertexStride);
    // The size test must come before all_of, which would otherwise run past the end of a short
    // index array.
    const bool indices = mesh.indexCount > 0 && mesh.indices.size() >= size_t(mesh.indexCount) &&
                         std::all_of(mesh.indices.begin(), mesh.indices.begin() + mesh.indexCount,
                                     [&](uint16_t index) { return index < mesh.vertexCount; });
    // The + 1 is there because 65536 vertices have 65535 as their highest index. At 256 copies a
    // mesh of 256 vertices just fits and one of 257 is refused.
    const bool fits = int64_t(copies) * mesh.vertexCount <= int64_t(std::numeric_limits<uint16_t>::max()) + 1;
    return layout && indices && fits ? &mesh : nullptr;
}

}  // namespace
}  // namespace grassmodel

int GrassBatchSize(tkx::IDevice& device)
{
    // 256 constants give (256 - 30) / 2 = 113 copies; the cap takes effect from 542 constants.
    return std::min((device.GetMaxVertexShaderConst() - kGrassFirstInstanceRegister) / 2, kGrassMaxBatch);
}

bool LoadGrassModel(tkx::IDevice& device, const CStr& name, GrassModel& model)
{
    const int copies = GrassBatchSize(device);
    if (copies < 1 || name.IsEmpty())
        return false;
    const bool tagged = CVAR(loadFromGAM).GetB();
    const CStr file = grassmodel::FileOfReader(name, tagged);
    tkx::AnimatedModel loaded;
    if (!(tagged ? loaded.LoadGAM(file.c_str(), false) : loaded.LoadFromDraft(file.c_str(), false)))
        return false;
    const tkx::ModelMesh* mesh = grassmodel::UsableMesh(loaded, copies);
    if (!mesh) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Grass: the first mesh of ") + file + " cannot be drawn as grass");
        return false;
    }
    // Building in a local leaves model untouched on failure. The final assignment releases
    // nothing, so model must not hold any handles on entry.
    GrassModel entry;
    // These counts describe one copy, not the whole buffers.
    entry.vertexCount = mesh->vertexCount;
    entry.triangleCount = mesh->triangleCount;
    entry.indexCount = mesh->indexCount;
    if (!grassmodel::FillVertices(device, *mesh, copies, entry) || !grassmodel::FillIndices(device, *mesh, copies, entry)) {
        ReleaseGrassModel(device, entry);
        return false;
    }
    entry.texture = loaded.GetBindingTexture(0, mesh->material, 0);
    // The entry takes its own reference, which ReleaseGrassModel gives back. A negative handle
    // does not fail the load.
    if (entry.texture >= 0)
        device.AddRefTexture(entry.texture);
    entry.name = name;
    const CVector diagonal = loaded.m_BoundsMax - loaded.m_BoundsMin;
    entry.size = std::sqrt(diagonal.x * diagonal.x + diagonal.y * diagonal.y + diagonal.z * diagonal.z);
    model = entry;
    return true;
}

void ReleaseGrassModel(tkx::IDevice& device, GrassModel& model)
{
    if (model.vertexBuffer >= 0)
        device.ReleaseVertexBuffer(model.vertexBuffer);
    if (model.indexBuffer >= 0)
        device.ReleaseIndexBuffer(model.indexBuffer);
    if (model.texture >= 0)
        device.ReleaseTexture(model.texture);
    // Resetting the handles to -1 makes a second release do nothing.
    model = GrassModel();
}
