/*
 * Keeps one index-pool field per particle range and fills each with 16-bit indices for draws to
 * share. CreateParticleIndexRanges allocates, locks, fills and unlocks the fields in turn, and
 * raises the made flag once the whole set is ready. While the flag is down, GetParticleIndexRange
 * answers null and a release does nothing.
 */
#include "Engine/particles/ParticleIndexRanges.h"

#include "dxrender9/IDevice.h"

#include <cstdint>

namespace tkx {

namespace {

constexpr int kRangeCount = int(ParticleIndexRange::kCount);

IbPoolField g_particleRanges[kRangeCount];
bool g_particleRangesMade = false;

void FillQuads(uint16_t* indices)
{
    // 1200 / 6 gives 200 quads; the last, q = 199, uses vertices 796 to 799.
    for (int q = 0; q < kParticleRangeIndices / 6; ++q) {
        const uint16_t first = uint16_t(4 * q);
        const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                  uint16_t(first + 2), uint16_t(first + 3), first};
        for (int i = 0; i < 6; ++i)
            indices[6 * q + i] = quad[i];
    }
}

// 0 ... count - 1, the rest of the range 0.
void FillInOrder(uint16_t* indices, int count)
{
    for (int i = 0; i < kParticleRangeIndices; ++i)
        indices[i] = i < count ? uint16_t(i) : 0;
}

void FillRange(ParticleIndexRange range, uint16_t* indices)
{
    switch (range) {
    case ParticleIndexRange::kPoly:
    case ParticleIndexRange::kPoly1: FillInOrder(indices, 800); break;
    case ParticleIndexRange::kRain: FillInOrder(indices, 400); break;
    default: FillQuads(indices); break;
    }
}

}  // namespace

bool CreateParticleIndexRanges(IDevice& device)
{
    // Gives back an earlier set first, since the loop below overwrites its handles.
    ReleaseParticleIndexRanges(device);
    for (int i = 0; i < kRangeCount; ++i) {
        IbPoolField& field = g_particleRanges[i];
        field = device.AddIbPoolField(kParticleRangeIndices);
        uint16_t* indices = field.handle >= 0 ? device.LockIbPoolField(field) : nullptr;
        if (!indices) {
            // Entry i is included because its field may have been allocated and only the lock
            // refused; the handle test skips an entry the device did not supply.
            for (int made = 0; made <= i; ++made)
                if (g_particleRanges[made].handle >= 0)
                    device.ReleaseIbPoolField(g_particleRanges[made]);
            return false;
        }
        FillRange(ParticleIndexRange(i), indices);
        device.UnlockIbPoolField(field);
    }
    g_particleRangesMade = true;
    return true;
}

void ReleaseParticleIndexRanges(IDevice& device)
{
    if (!g_particleRangesMade)
        return;
    for (IbPoolField& field : g_particleRanges)
        device.ReleaseIbPoolField(field);
    g_particleRangesMade = false;
}

const IbPoolField* GetParticleIndexRange(ParticleIndexRange range)
{
    return g_particleRangesMade ? &g_particleRanges[int(range)] : nullptr;
}

}  // namespace tkx
