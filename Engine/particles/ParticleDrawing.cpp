/*
 * Holds the shared steps of a particle draw. BeginParticleDraw decides whether there is anything
 * to draw and gives the device; blend, texture and world matrix are then set on it.
 * LockParticleVertices and DrawLockedParticleVertices enclose the caller's writing of the
 * vertices, and the buffer and first vertex that the lock reports must be handed on to the draw.
 */
#include "Engine/particles/ParticleDrawing.h"

#include "Engine/ThreadChecks.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/level/Level.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/effects/IEffect.h"

#include <algorithm>

namespace tkx {

namespace {

constexpr int kDiffuseMap = 7;  // DIFFUSE_MAP_0
constexpr int kAlphaTestOff = 0, kAlphaTestReference = 1;

// One row of the table below, which is indexed directly by blendMode, so the order of the rows
// matters.
struct ParticleBlend {
    int alphaTest;
    int deviceBlend;  // index into the device's blend table
};

// By blendMode: ONE/ONE, SRCALPHA/INVSRCALPHA with the alpha test, ONE/INVSRCCOLOR, SRCCOLOR/ONE.
constexpr ParticleBlend kParticleBlends[] = {
    {kAlphaTestOff, 1},
    {kAlphaTestReference, 2},
    {kAlphaTestOff, 17},
    {kAlphaTestOff, 26},
};

}  // namespace

IDevice* BeginParticleDraw(ParticleSystemInstance& instance)
{
    AssertRenderSide();
    // Set before the tests, so an instance still in its delay or without particles is marked as
    // well.
    instance.rendered = 1;
    if (instance.delayElapsed < instance.startDelay || instance.count == 0 || !instance.head)
        return nullptr;
    return SceneDevice();
}

uint32_t DrawnParticleCount(const ParticleSystemInstance& instance)
{
    return std::min(instance.count, kMaxDrawnParticles);
}

World* LoadedParticleWorld()
{
    SceneGraph* scene = GetSceneGraph();
    World* world = scene ? scene->GetWorld() : nullptr;
    return world && world->GetLevel().m_levelSize > 0 ? world : nullptr;
}

void ApplyParticleBlend(IDevice& device, int32_t blendMode)
{
    // Keeps the index inside the table; for other values the device retains the blend state it
    // had.
    if (blendMode < 0 || blendMode >= int32_t(std::size(kParticleBlends)))
        return;
    device.SetAlphaTest(kParticleBlends[blendMode].alphaTest, true);
    device.SetBlendMode(kParticleBlends[blendMode].deviceBlend, true);
}

void BindParticleTexture(IDevice& device, const ParticleSystem& system)
{
    device.SetTexture(0, system.texture, -1.0);
    if (system.m_shader)
        system.m_shader->SetTexture(kDiffuseMap, system.texture);
}

// The decision is stored in m_pushed, so the destructor pops exactly when this pushed, even if
// updateXForm changes in between.
ParticleWorldScope::ParticleWorldScope(IDevice& device, const ParticleSystem& system, const CMatrix& world)
    : m_device(device), m_pushed(system.updateXForm != 0)
{
    if (m_pushed)
        m_device.PushMultiplyViewMatrix(&world);
}

ParticleWorldScope::~ParticleWorldScope()
{
    if (m_pushed)
        m_device.PopViewMatrix();
}

WorldVertex* LockParticleVertices(IDevice& device, int vertexCount, int& streamingBuffer, int& firstVertex)
{
    // A negative number means there is no such buffer; the null result makes the caller skip the
    // draw.
    streamingBuffer = device.GetVbStreaming(VERTEX_XYZCT1);
    if (streamingBuffer < 0)
        return nullptr;
    bool wrapped = false;
    return static_cast<WorldVertex*>(
        device.LockVertexBufferStreaming(streamingBuffer, vertexCount, &firstVertex, &wrapped));
}

void DrawLockedParticleVertices(IDevice& device, IEffect* effect, const IbPoolField& range, int streamingBuffer,
                                int firstVertex, int primitiveKind, int vertexCount, int primitiveCount)
{
    // The vertices must be unlocked before they are drawn from. firstVertex goes in with the
    // indices, so one index range serves wherever in the buffer the lock landed.
    device.UnlockVertexBuffer(streamingBuffer);
    device.SetVertexBuffer(streamingBuffer);
    device.SetIbPoolFieldIndices(range, firstVertex);
    device.DrawIndexedPrimitiveEffect(primitiveKind, effect, 0, vertexCount, int(range.offset), primitiveCount);
}

}  // namespace tkx
