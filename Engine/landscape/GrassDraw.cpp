// The render side of the grass: culling one landscape cell's tiles and instances, and drawing a
// collection far to near in batches of one model. Instance k of a batch reads c[30 + 2k] =
// (x, y, z, scale) and c[31 + 2k] = (sinYaw, cosYaw, sin(phase + x), cos(phase + x)), phase =
// twice the timer's seconds; the copies of the model's vertices carry 2k.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/landscape/Grass.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace grassdraw {
namespace {

// The sphere around a 32 x 32 tile with room for the tufts on it.
constexpr float kTileRadius = 45.26167f;
constexpr int kTextureStage = 0;

// The time is doubled in double precision and narrowed only at the end. DrawInstances reads it
// once per call, so all batches of a call share one moment.
float Phase()
{
    return float(2.0 * tkx::g_Kernel->GetTimer()->GetTimeSeconds());
}

// Left squared, which saves the root: CollectVisible compares it with the squared draw distance,
// and the sort in DrawInstances needs only the order.
float DistanceSquared(const GrassInstance& instance, const CVector& point)
{
    const float dx = instance.x - point.x, dy = instance.y - point.y, dz = instance.z - point.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace
}  // namespace grassdraw

// The count is carried in and out: calls for several cells append to the same arrays, which must
// have room for kMaxCollected entries. The caller starts it at zero for a new collection.
void Grass::CollectVisible(int cellX, int cellZ, int& count, const GrassInstance** instances, int* models)
{
    tkx::IDevice* device = Device();
    if (!device || !HasGrid())
        return;
    const CMatrix& view = *device->GetViewMatrix();
    const CMatrix& inverse = *device->GetInverseViewMatrix();
    const CVector camera(inverse.m41, inverse.m42, inverse.m43);
    // The third column of the view matrix is the camera's forward axis in world space, so a
    // positive (camera - position).Dot(look) means the instance lies behind the camera.
    const CVector look(view.m13, view.m23, view.m33);
    const float drawDistance = CVAR(g_grassDrawDist).GetF();
    const float farSquared = drawDistance * drawDistance;
    Frustum frustum = m_landscape.GetFrustum();
    for (int r = 0; r < kTilesPerCell; ++r)
        for (int c = 0; c < kTilesPerCell; ++c) {
            // Cell (3, 2) covers tx 12 to 15 and tz 8 to 11. Cells partly or wholly off the grid
            // are allowed; their outside tiles are skipped.
            const int tx = kTilesPerCell * cellX + c, tz = kTilesPerCell * cellZ + r;
            if (tx < 0 || tz < 0 || tx >= kGridSide || tz >= kGridSide)
                continue;
            const GrassTile* tile = m_tiles[size_t(tx + kGridSide * tz)];
            if (!tile)
                continue;
            // The centre of tile 12 is at 12.5 * 32 = 400. The sphere sits at the terrain height
            // there, and its radius is about twice the tile's half diagonal of 22.6.
            const float cx = (float(tx) + 0.5f) * kTileSize, cz = (float(tz) + 0.5f) * kTileSize;
            if (!frustum.IsSphereVisible(CVector(cx, m_landscape.GetHeight(cx, cz), cz), grassdraw::kTileRadius)) {
                ++m_statistics.tilesCulled;
                continue;
            }
            for (const GrassGroup* group : tile->m_groups) {
                if (!group)
                    continue;
                const float size = m_models[group->m_model].size;
                for (const GrassInstance* instance : group->m_instances) {
                    // Tested before each write, so the arrays can't overrun. Once they are full
                    // the rest of the cell is neither collected nor counted in the statistics.
                    if (count >= kMaxCollected)
                        return;
                    if (!instance)
                        continue;
                    const CVector position(instance->x, instance->y, instance->z);
                    // An instance is counted under the first test it fails only. One exactly at
                    // the draw distance is kept.
                    if (grassdraw::DistanceSquared(*instance, camera) > farSquared)
                        ++m_statistics.farAway;
                    else if ((camera - position).Dot(look) > 0.0f)
                        ++m_statistics.behindCamera;
                    else if (!frustum.IsSphereVisible(position, size * instance->scale))
                        ++m_statistics.outsideFrustum;
                    else {
                        // Only the pointer is stored, so the instance must not be removed between
                        // collecting and drawing.
                        instances[count] = instance;
                        models[count] = group->m_model;
                        ++count;
                    }
                }
            }
        }
}

// Sets texture, buffers and instance registers but no shaders, so the caller must have those in
// place.
void Grass::DrawInstances(int count, const GrassInstance* const* instances, const int* models, bool quiet)
{
    tkx::IDevice* device = Device();
    if (!device || count <= 0)
        return;
    const CVector eye = *device->GetEyePosition();
    // Must not exceed kGrassMaxBatch, which sizes the register array below; with zero the loop
    // draws nothing.
    const int batch = GrassBatchSize(*device);
    const float phase = grassdraw::Phase();
    int order[kMaxCollected];
    count = std::min(count, int(kMaxCollected));
    std::iota(order, order + count, 0);
    // Sorting indices leaves both input arrays untouched and each instance paired with its model.
    std::sort(order, order + count, [&](int a, int b) {
        return grassdraw::DistanceSquared(*instances[a], eye) > grassdraw::DistanceSquared(*instances[b], eye);
    });
    int polys = 0, dips = 0;
    float registers[kGrassMaxBatch * 8];
    // The inner loop advances first to the end of the run. Since distance decides the order, a
    // model can have several runs: A A B A gives three, hence at least three draws.
    for (int first = 0; first < count && batch > 0;) {
        const int model = models[order[first]];
        int end = first;
        while (end < count && models[order[end]] == model)
            ++end;
        const GrassModel& entry = m_models[model];
        polys += (end - first) * entry.triangleCount;
        device->SetTexture(grassdraw::kTextureStage, entry.texture, -1.0);
        device->SetStreamSource(0, entry.vertexBuffer);
        device->SetIndices(entry.indexBuffer, 0);
        for (; first < end;) {
            // A run of 50 with a batch size of 20 is drawn as 20, 20 and 10.
            const int b = std::min(batch, end - first);
            for (int k = 0; k < b; ++k) {
                const GrassInstance& i = *instances[order[first + k]];
                // Adding x to the phase puts instances at different x at different points of the
                // cycle.
                const float values[8] = {i.x, i.y, i.z, i.scale, i.sinYaw, i.cosYaw, std::sin(phase + i.x), std::cos(phase + i.x)};
                std::copy(values, values + 8, registers + 8 * k);
            }
            // Two registers of four floats per instance: 10 instances fill 20 registers, c30 to
            // c49.
            device->SetVertexShaderConstantF(kGrassFirstInstanceRegister, registers, uint32_t(2 * b));
            // The buffers hold repeated copies of the model, and the first b of them are drawn.
            // With 4 vertices and 2 triangles per model, 10 instances take 40 vertices and 20
            // triangles.
            device->DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_LIST, 0, b * entry.vertexCount, 0,
                                               b * entry.triangleCount);
            ++dips;
            first += b;
        }
    }
    if (!quiet && tkx::APP0) {
        tkx::APP0->AddDebugText(FormatStr("grass polys = %d", polys));
        tkx::APP0->AddDebugText(FormatStr("grass dips = %d", dips));
    }
}
