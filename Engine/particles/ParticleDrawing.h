// What the render classes of the particle system share when they draw (ParticleSystem::Render):
// the common prologue, the base point of a particle, the blend table of blendMode, the texture
// binding and the one streamed, indexed draw of an instance. The vertex is the device's
// streaming kind 6 (WorldVertex: position, ARGB colour, u, v).
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Engine/particles/ParticleIndexRanges.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleTypes.h"
#include "Engine/renderHelpers.h"

#include <cstdint>

class World;

namespace tkx {

class IDevice;
struct ParticleSystemInstance;

// An instance holds more particles only after emission at points; the index ranges cover this
// many, and the newest this many are drawn.
inline constexpr uint32_t kMaxDrawnParticles = 200;

// The device's cull modes and depth modes the classes set.
inline constexpr int kParticleCullNone = 0, kParticleCullClockwise = 1, kParticleCullCounterClockwise = 2;
inline constexpr int kParticleDepthOff = 0, kParticleDepthReadWrite = 1;

// The render-side check, then the instance is marked rendered; the device to draw with, or null
// while the start delay runs, the instance has no particles or there is no device.
IDevice* BeginParticleDraw(ParticleSystemInstance& instance);
// The number of particles drawn: the live count, at most kMaxDrawnParticles. The drawing loops
// also stop at the end of the list; places they leave are written as zero.
uint32_t DrawnParticleCount(const ParticleSystemInstance& instance);
// The current world while a level is loaded, else null.
World* LoadedParticleWorld();
// The particle's position in the space it is drawn in: local with updateXForm (drawn under the
// node's world matrix), else position + origin in world space.
inline CVector ParticleBasePoint(const ParticleSystem& system, const Particle& particle)
{
    return system.updateXForm ? particle.position : particle.position + particle.origin;
}
// blendMode 0 additive, 1 alpha-blended with the alpha test at 1, 2 ONE/INVSRCCOLOR,
// 3 SRCCOLOR/ONE; any other value sets nothing.
void ApplyParticleBlend(IDevice& device, int32_t blendMode);
// The system's texture on stage 0 (with its own clock) and on the effect's diffuse map.
void BindParticleTexture(IDevice& device, const ParticleSystem& system);

// The node's world matrix pushed on the device's world transform for the scope when the system
// keeps its particles in local space.
class ParticleWorldScope {
public:
    ParticleWorldScope(IDevice& device, const ParticleSystem& system, const CMatrix& world);
    ~ParticleWorldScope();
    ParticleWorldScope(const ParticleWorldScope&) = delete;
    ParticleWorldScope& operator=(const ParticleWorldScope&) = delete;

private:
    IDevice& m_device;
    bool m_pushed;
};

// One streamed draw: lock vertexCount vertices of the streaming buffer, let fill write them,
// bind them with the index range and draw primitiveCount primitives of the kind with the
// effect. Nothing without the range, a streaming place or a primitive.
template <class Fill>
void DrawParticleVertices(IDevice& device, IEffect* effect, ParticleIndexRange range, int primitiveKind,
                          int vertexCount, int primitiveCount, Fill&& fill);

// The non-template part of DrawParticleVertices.
WorldVertex* LockParticleVertices(IDevice& device, int vertexCount, int& streamingBuffer, int& firstVertex);
void DrawLockedParticleVertices(IDevice& device, IEffect* effect, const IbPoolField& range, int streamingBuffer,
                                int firstVertex, int primitiveKind, int vertexCount, int primitiveCount);

template <class Fill>
void DrawParticleVertices(IDevice& device, IEffect* effect, ParticleIndexRange range, int primitiveKind,
                          int vertexCount, int primitiveCount, Fill&& fill)
{
    const IbPoolField* indices = GetParticleIndexRange(range);
    if (!indices || primitiveCount <= 0)
        return;
    int streamingBuffer = -1, firstVertex = 0;
    WorldVertex* vertices = LockParticleVertices(device, vertexCount, streamingBuffer, firstVertex);
    if (!vertices)
        return;
    fill(vertices);
    DrawLockedParticleVertices(device, effect, *indices, streamingBuffer, firstVertex, primitiveKind, vertexCount,
                               primitiveCount);
}

}  // namespace tkx
