/*
 * Creates and releases the device objects behind impostor cards and instanced drawing.
 * BuildImpostor measures the box of the entry's first model, has WriteCards and
 * MakeImpostorIndices fill the geometry, then creates the texture, storing each handle in the
 * entry. Both vertex buffers go through MakeVertexBuffer, which creates, locks, fills and unlocks,
 * and gives the buffer back if the lock fails. A handle below 0 means there is no resource, and
 * ReleaseImpostor relies on that to take apart an impostor that was only partly made.
 */
#include "Engine/scene/servers/ImpostorResources.h"

#include "Core/Log.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/servers/ModelEntry.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <cmath>

using namespace tkx;

namespace {

constexpr const char* kImpostorBufferName = "Impostors";
constexpr const char* kInstanceBufferName = "InstancesInfo";
constexpr const char* kImpostorTexturePrefix = "$ImpostorTex.";
constexpr int kRenderTargetKind = 7;

// The two words are joined into one message, for example "cannot lock the buffer Impostors".
void LogBufferFailure(const char* what, const char* name)
{
    LogLine(LOG_ERROR, CStr("AnimatedModelsServer: cannot ") + what + " the buffer " + name);
}

// A static vertex buffer of count vertices, written whole by fill; -1 when it can't be made or
// locked.
template <class Vertex, class Fill>
int MakeVertexBuffer(IDevice& device, VertexType type, int count, const char* name, Fill fill)
{
    // Starting at -1 makes a creation call that leaves the handle untouched count as a failure; 0
    // is a valid handle.
    int handle = -1;
    device.CreateVertexBuffer(&handle, type, count, name, 0);
    if (handle < 0) {
        LogBufferFailure("create", name);
        return -1;
    }
    auto* vertices = static_cast<Vertex*>(device.LockVertexBuffer(handle, 0, 0, 0));
    if (!vertices) {
        LogBufferFailure("lock", name);
        // The buffer exists but stays unfilled, so it is released here: the caller gets -1 and has
        // no handle to free it by.
        device.ReleaseVertexBuffer(handle);
        return -1;
    }
    fill(vertices);
    device.UnlockVertexBuffer(handle);
    return handle;
}

int MakeImpostorIndices(IDevice& device)
{
    int handle = -1;
    device.CreateIndexBuffer(&handle, kImpostorIndices, false);
    if (handle < 0) {
        LogBufferFailure("create", "of impostor indices");
        return -1;
    }
    uint16_t* indices = device.LockIndexBuffer(handle, 0, 0, 0);
    if (!indices) {
        LogBufferFailure("lock", "of impostor indices");
        device.ReleaseIndexBuffer(handle);
        return -1;
    }
    for (int quad = 0; quad < kImpostorQuads; ++quad) {
        // Each quad owns four consecutive vertices in the order WriteCards writes them. Quad 2
        // starts at 8 and gets the triangles 8, 9, 10 and 10, 9, 11, which share the edge 9-10 and
        // wind the same way, so culling treats both alike. The last quad, 59, ends at vertex 239,
        // well within 16 bits.
        const uint16_t b = uint16_t(4 * quad);
        const uint16_t triangles[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1),
                                       uint16_t(b + 3)};
        for (int i = 0; i < 6; ++i)
            indices[6 * quad + i] = triangles[i];
    }
    device.UnlockIndexBuffer(handle);
    return handle;
}

// Quad i stands centred on x = 0 with its bottom edge at y = 0 and its number in z.
void WriteCards(ImpostorVertex* vertices, float radius, float height)
{
    for (int quad = 0; quad < kImpostorQuads; ++quad) {
        // The z value is no depth: it tells the cards apart, since they otherwise have identical
        // corners.
        const float z = float(quad);
        ImpostorVertex* corner = vertices + 4 * quad;
        // Corners run bottom left, top left, bottom right, top right, which the index list depends
        // on. v is 1 at the foot and 0 at the top because texture rows run downwards.
        corner[0] = {-radius, 0.0f, z, 0.0f, 1.0f};
        corner[1] = {-radius, height, z, 0.0f, 0.0f};
        corner[2] = {radius, 0.0f, z, 1.0f, 1.0f};
        corner[3] = {radius, height, z, 1.0f, 0.0f};
    }
}

// Resetting the handle through the reference makes a second release do nothing.
void ReleaseVertexBuffer(IDevice& device, int32_t& handle)
{
    if (handle >= 0)
        device.ReleaseVertexBuffer(handle);
    handle = -1;
}

}  // namespace

// The entry's handles are overwritten without being released, so an impostor built earlier must go
// through ReleaseImpostor first. Slot 0 of the entry must hold a model.
void BuildImpostor(IDevice& device, ModelEntry& entry)
{
    const AnimatedModel& model = *entry.models[0];
    const CVector& low = model.m_BoundsMin;
    const CVector& high = model.m_BoundsMax;
    // Half the diagonal of the box's footprint, so a card is wide enough whichever way the box is
    // turned about its vertical middle axis. A box 3 by 4 has a diagonal of 5, giving radius 2.5
    // and a card 5 wide.
    const float radius = 0.5f * std::sqrt((high.x - low.x) * (high.x - low.x) + (high.z - low.z) * (high.z - low.z));
    const float height = high.y - low.y;
    // The cards stand on y = 0, so the model's own lowest y is kept apart. A box from y = -1 to 3
    // gives cards 4 high and a base height of -1.
    entry.impostorBaseHeight = low.y;
    entry.impostorVertexBuffer = MakeVertexBuffer<ImpostorVertex>(
        device, VERTEX_IMPOSTORTEST, kImpostorVertices, kImpostorBufferName,
        [&](ImpostorVertex* vertices) { WriteCards(vertices, radius, height); });
    entry.impostorIndexBuffer = MakeImpostorIndices(device);
    TexHandle& texture = entry.impostorTexture;
    device.CreateTexture(&texture, (CStr(kImpostorTexturePrefix) + model.m_FileName).c_str(), kImpostorTextureSize,
                         kImpostorTextureSize, kRenderTargetKind);
    // Buffers made above stay in the entry even without a texture, until ReleaseImpostor.
    if (texture < 0)
        return;
    // Clamping keeps lookups at the border of the picture from wrapping round to the opposite
    // edge.
    device.SetTextureParam(texture, kAddressU, kClamp);
    device.SetTextureParam(texture, kAddressV, kClamp);
    device.SetTextureParam(texture, kFilterParam, kPointFilter);
}

// Each handle is tested by itself, so any mix of made and failed resources is handled. The base
// height is left as it was.
void ReleaseImpostor(IDevice& device, ModelEntry& entry)
{
    ReleaseVertexBuffer(device, entry.impostorVertexBuffer);
    if (entry.impostorIndexBuffer >= 0)
        device.ReleaseIndexBuffer(entry.impostorIndexBuffer);
    entry.impostorIndexBuffer = -1;
    if (entry.impostorTexture >= 0)
        device.ReleaseTexture(entry.impostorTexture);
    entry.impostorTexture = -1;
}

// The result is a vertex buffer despite the function's name, so it has to be released as one. No
// entry records it: the caller owns the handle.
int CreateInstanceIndexBuffer(IDevice& device)
{
    return MakeVertexBuffer<InstanceNumber>(device, VERTEX_INSTANCE_ID, kInstanceNumbers, kInstanceBufferName,
                                            [](InstanceNumber* vertices) {
                                                for (int i = 0; i < kInstanceNumbers; ++i)
                                                    vertices[i].number = int16_t(i);
                                            });
}
