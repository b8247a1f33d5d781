/*
 * Marks shadowed pixels by counting volume faces in the stencil buffer, then blends one dark quad
 * over them. In a frame AddCaster comes first, then Render, then Darken, which resets the caster
 * count for the next frame. A caster's volume, light and matrix sit at the same slot of three
 * parallel arrays, and all volumes are packed one after another into one position buffer. The quad
 * is made separately by RecreateOverlay and must be remade for a new shadow alpha to show.
 */
#include "Engine/scene/shadows/ShadowManager.h"

#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/skelModel/ModelMesh.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

using namespace tkx;

namespace {

constexpr int kVolumeDepthMode = 2;  // test (LESSEQUAL) without writes
constexpr int kOverlayDepthMode = 0;
constexpr int kShadowSceneDepthMode = 1;
constexpr float kOverlayRhw = 0.1f;
constexpr float kOverlayVirtualWidth = 1024.0f, kOverlayVirtualHeight = 768.0f;

struct ShadowOverlayVertex {  // VERTEX_XYZWC
    float x, y, z, rhw;
    uint32_t color;
};

ProfilerSection* FindShadowSection(const char* name)
{
    return APP0 ? APP0->GetProfiler().FindSection(name) : nullptr;
}

void AddShadowStatLine(const char* name, int value)
{
    if (APP0)
        APP0->AddStatLine(FormatStr("%s%d", name, value));
}

}  // namespace

// Both buffers get their full size here and do not grow, so the pointers handed to the volumes
// stay valid.
ShadowManager::ShadowManager()
    : m_edges(size_t(kEdgeCapacity)),
      m_volumeVertices(size_t(kVertexCapacity)),
      m_buildSection(FindShadowSection("sv1")),
      m_drawSection(FindShadowSection("sv2"))
{
}

ShadowManager::~ShadowManager() { Release(); }

void ShadowManager::Release()
{
    if (m_overlay < 0)
        return;
    if (IDevice* device = ModelDevice())
        device->ReleaseVertexBuffer(m_overlay);
    // The handle is forgotten even when there is no device to release it; a second call then
    // returns at once.
    m_overlay = -1;
}

void ShadowManager::RecreateOverlay()
{
    AssertRenderSide();
    Release();
    IDevice* device = ModelDevice();
    if (!device)
        return;
    device->CreateVertexBuffer(&m_overlay, VERTEX_XYZWC, 4, kOverlayName, 0);
    if (m_overlay < 0)
        return;
    // VirtualToScreen changes its arguments in place, turning the corners of the 1024 by 768
    // virtual screen into real pixels.
    float left = 0.0f, top = 0.0f, right = kOverlayVirtualWidth, bottom = kOverlayVirtualHeight;
    device->VirtualToScreen(left, top);
    device->VirtualToScreen(right, bottom);
    auto* vertices = static_cast<ShadowOverlayVertex*>(device->LockVertexBuffer(m_overlay, 4, 0, 0));
    if (!vertices) {
        Release();
        return;
    }
    // The default 0x77000000 gives black with alpha 119 of 255, which darkens by about 47 percent.
    const uint32_t color = m_shadowColor & 0xFF000000u;
    // Strip order: vertices 0, 1, 2 and 1, 2, 3 form the two triangles that Darken draws.
    vertices[0] = {left, bottom, 0.0f, kOverlayRhw, color};
    vertices[1] = {left, top, 0.0f, kOverlayRhw, color};
    vertices[2] = {right, bottom, 0.0f, kOverlayRhw, color};
    vertices[3] = {right, top, 0.0f, kOverlayRhw, color};
    device->UnlockVertexBuffer(m_overlay);
}

void ShadowManager::AddCaster(const CMatrix& world, const ModelMesh& mesh)
{
    if (m_casterCount >= kMaxCasters)
        return;
    const size_t slot = size_t(m_casterCount++);
    // The edge buffer is shared by all casters, so no volume may treat it as its own.
    m_volumes[slot].Init(mesh, m_edges.data(), kEdgeCapacity);
    // The light in the caster's space: the matrix's rows carry the mesh's axes into the world.
    m_objectLights[slot] = world.TransformNormalTransposed(m_lightDirection).Normalized();
    m_casterMatrices[slot] = world;
}

int ShadowManager::BuildVolumes(int& reached)
{
    m_volumeVertexCount = 0;
    int built = 0;
    // The limit is tested before each build, so every volume that is started has at least 100000 -
    // 85000 = 15000 positions of room.
    for (reached = 0; reached < m_casterCount && m_volumeVertexCount <= kBuildLimit; ++reached) {
        const size_t slot = size_t(reached);
        const int written = m_volumes[slot].Build(m_objectLights[slot], m_volumeVertices.data() + m_volumeVertexCount,
                                                  kVertexCapacity - m_volumeVertexCount);
        // A volume that does not fit is passed over, not the end of the loop: a smaller one behind
        // it may still fit. If the second of three fails, reached is 3 and the result 2; drawing
        // must go by reached, or the third would be missed.
        if (written == ShadowVolume::kDoesNotFit)
            continue;
        m_volumeVertexCount += written;
        ++built;
    }
    return built;
}

// Needs a device, and relies on Render having set the stencil to always pass and to increment.
int ShadowManager::CountVolumes(int casters)
{
    IDevice& device = *ModelDevice();
    const auto drawAll = [&] {
        for (int i = 0; i < casters; ++i)
            m_volumes[size_t(i)].Draw(device, m_casterMatrices[size_t(i)]);
    };
    const int triangles = m_volumeVertexCount / 3;
    if (device.GetFeature(FEATURE_TWO_SIDED_STENCIL) && CVAR(g_twoSidedStencil).GetB()) {
        device.SetTwoSidedStencil(true, false);
        device.SetCcwStencilFunc(kStencilAlways, false);
        device.SetCcwStencilPass(kStencilDecrement, false);
        // Both facings must reach the stencil in the single draw: clockwise faces keep Render's
        // increment, the others use the decrement set above.
        device.SetCullMode(kCullNone, false);
        drawAll();
        device.SetTwoSidedStencil(false, false);
        return triangles;
    }
    device.SetCullMode(kCullCounterClockwise, false);
    drawAll();
    // The second pass takes the other facing away. Adding first keeps the count from dipping below
    // zero midway where front faces are at least as many as back faces.
    device.SetCullMode(kCullClockwise, false);
    device.SetStencilPass(kStencilDecrement, false);
    drawAll();
    // Each triangle was submitted twice: 900 positions are 300 triangles and count as 600.
    return 2 * triangles;
}

void ShadowManager::Render()
{
    if (!m_enabled)
        return;
    const ProfilerScope timer(m_buildSection);
    int reached = 0;
    const int built = BuildVolumes(reached);
    int triangles = 0;
    IDevice* device = ModelDevice();
    if (device) {
        // With depth writes and, below, colour writes off, the volumes leave their trace in the
        // stencil alone.
        device->SetDepthMode(kVolumeDepthMode, false);
        device->SetStencilEnable(true, false);
        device->PushAndSetShadeMode(kShadeFlat);
        device->SetStencilFunc(kStencilAlways, false);
        device->SetStencilPass(kStencilIncrement, false);
        device->SetColorWriteEnable(kColourWritesOff, false);
        device->SetAlphaTest(0, false);
        device->PushWorldMatrix();
        if (CVAR(g_stencilShadowsDebug).GetI() == 0)
            triangles = CountVolumes(reached);
        device->PopWorldMatrix();
        device->PopShadeMode();
        // These states return to fixed values, not to whatever was set before the call.
        device->SetCullMode(kCullCounterClockwise, false);
        device->SetDepthMode(kShadowSceneDepthMode, false);
        device->SetColorWriteEnable(kColourWritesAll, false);
        device->SetStencilEnable(false, false);
    }
    AddShadowStatLine("# of sv = ", built);
    AddShadowStatLine("tris in svs = ", triangles);
}

void ShadowManager::Darken()
{
    if (!m_enabled)
        return;
    const ProfilerScope timer(m_drawSection);
    IDevice* device = ModelDevice();
    if (device && m_overlay >= 0 && CVAR(g_stencilShadowsDebug).GetI() == 0) {
        device->PushAndSetDepthMode(kOverlayDepthMode);
        device->PushAndSetFogEnable(false);
        device->PushAndSetBlendMode(kBlendAlpha);
        device->SetStencilEnable(true, false);
        device->SetStencilRef(0, false);
        // Any count but 0 passes, so a pixel inside three volumes is darkened once, just like a
        // pixel inside one.
        device->SetStencilFunc(kStencilNotEqual, false);
        device->ResetTexture(0);
        device->SetStreamSource(0, m_overlay);
        device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, 0, 2);
        device->PopDepthMode();
        device->SetStencilEnable(false, false);
        device->PopFogEnable();
        device->PopBlendMode();
    }
    // Done even when no quad was drawn, so the next frame's casters start again at slot 0.
    m_casterCount = 0;
}
