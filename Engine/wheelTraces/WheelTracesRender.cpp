// The strips with a texture x vertex colour x 2 stage, blended by skidBlendMode, fogged with the
// landscape's fog band, each drawn through the shared index buffer at its own base vertex.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/wheelTraces/WheelTraces.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr int kModulate2x = 5;
constexpr int kAlphaReference = 1;
constexpr int kTriangleStrip = 5;

}  // namespace

// Draws each slot that has at least two pairs, whether a wheel still extends it or not.
void WheelTraces::Render()
{
    if (!m_device || m_vertexBuffer < 0 || m_indexBuffer < 0)
        return;
    const tkx::ProfilerScope timing(m_section);
    Landscape& landscape = m_world.GetLandscape();
    tkx::IDevice& device = *m_device;
    // Left and right follow the wheel's rotation, not its direction of travel, so a strip laid in
    // reverse has the opposite winding and culling would hide one of the two kinds.
    device.PushAndSetCullMode(tkx::kCullNone);
    device.PushAndSetDepthMode(landscapestates::kDepthReadOnly);
    device.SetTexCoordIndex(0, 0, 0);
    device.SetTexCoordIndex(1, 0, 0);
    // Doubling makes the 0x7F grey of the vertices nearly neutral (2 * 127 / 255 is about 0.996),
    // so the texture keeps its colour. Alpha is multiplied plainly, so the vertex alpha sets the
    // opacity.
    device.SetTextureOp(0, tkx::kColourChannel, kModulate2x);
    device.SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulate);
    device.PushAndSetBlendMode(CVAR(skidBlendMode).GetI());
    device.PushAndSetAlphaTest(kAlphaReference);
    device.DisableTextureStage(1);
    float fogStart = 0.0f, fogEnd = 0.0f;
    landscape.GetFogRange(fogStart, fogEnd);
    const float factor = m_world.GetFogDistanceFactor();
    device.PushAndSetFogEnable(true);
    device.PushAndSetFogColor(int32_t(m_world.GetFogColor()));
    // The factor scales both ends of the band: 100 to 400 at 0.5 becomes 50 to 200.
    device.PushAndSetFogStart(fogStart * factor);
    device.PushAndSetFogEnd(fogEnd * factor);

    Frustum frustum = landscape.GetFrustum();
    device.SetVertexBuffer(m_vertexBuffer);
    for (int i = 0; i < kTraceCount; ++i) {
        const WheelTrace& trace = m_traces[size_t(i)];
        if (trace.count <= 1 || !frustum.IsSphereVisible(trace.sphereCentre, trace.sphereRadius))
            continue;
        // An index outside the table falls back to the last texture, and an empty table to none.
        if (trace.texture >= 0 && size_t(trace.texture) < m_textures.size())
            device.SetTexture(0, m_textures[size_t(trace.texture)], 0.0);
        else if (!m_textures.empty())
            device.SetTexture(0, m_textures.back(), 0.0);
        else
            device.ResetTexture(0);
        device.SetIndices(m_indexBuffer, i * kVerticesPerTrace);
        // Five pairs give 10 vertices and 8 triangles; a full strip of 63 gives 126 and 124,
        // within the 130 shared indices.
        device.DrawIndexedPrimitive(kTriangleStrip, 0, 2 * trace.count, 0, 2 * trace.count - 2);
    }

    // The pops mirror the pushes in reverse; a state pushed above needs its pop here.
    device.PopFogEnd();
    device.PopFogStart();
    device.PopFogColor();
    device.PopFogEnable();
    device.PopAlphaTest();
    device.PopBlendMode();
    device.PopDepthMode();
    device.PopCullMode();
}
