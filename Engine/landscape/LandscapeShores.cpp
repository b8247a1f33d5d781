// The shore lines of the landscape (the level's shore-line file, or lines traced from the
// terrain and the water map) and the surf strips built along them: one vertex buffer "Shores"
// and one index buffer 0 .. V-1 for all lines, drawn line by line with the shore effect once
// per beach wave.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/ShoreLineFile.h"
#include "Engine/landscape/ShoreStrips.h"
#include "Engine/landscape/TerrainGrid.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/ShaderSemantics.h"

#include <cstring>

namespace landscapeshores {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr int kAlphaTestOn = 1;

// The top byte is ignored: 0xFF804000 gives about (0.502, 0.251, 0).
CVector ColourOf(uint32_t packed)
{
    return {float(packed >> 16 & 0xFF) / 255.0f, float(packed >> 8 & 0xFF) / 255.0f, float(packed & 0xFF) / 255.0f};
}

}  // namespace
}  // namespace landscapeshores

namespace states = landscapestates;

// The strips are rebuilt only after a successful read; a failed one leaves the existing buffers as
// they are.
bool Landscape::LoadShoreLines(const CStr& path)
{
    if (!ReadShoreLineFile(path.c_str(), m_shoreLines))
        return false;
    BuildShoreGeometry();
    return true;
}

bool Landscape::SaveShoreLines(const CStr& path)
{
    return WriteShoreLineFile(path.c_str(), m_shoreLines, m_waterRegion);
}

// Retraces the lines from the current terrain and water map, then rebuilds the strips. The result
// is true even when the trace finds no line, in which case no buffers are made.
bool Landscape::BuildShoreLines()
{
    ShoreLines().swap(m_shoreLines);
    // The trace takes a plain pointer and a count, so the keys are copied into one array, which
    // must live until TraceShoreLines returns.
    const tkx::Vector<uint32_t> stopKeys(m_waterRegion.begin(), m_waterRegion.end());
    const ShoreWater water{m_waterMap.data(), GetCollisionGridSize(), stopKeys.data(), stopKeys.size()};
    m_shoreLines = TraceShoreLines(Grid(), water);
    BuildShoreGeometry();
    return true;
}

void Landscape::DrawShoreLines()
{
    tkx::IDevice* device = Device();
    if (!device || !tkx::APP0)
        return;
    device->ResetTexture(0);
    // A line of fewer than two points has no segment and draws nothing.
    for (const tkx::Vector<CVector>& line : m_shoreLines)
        for (size_t i = 1; i < line.size(); ++i)
            tkx::APP0->DrawLine(line[i - 1], line[i], landscapeshores::kRed);
}

// The old buffers go first, so with a device present each early return leaves both handles at -1
// and RenderShores draws nothing instead of strips that no longer match the lines.
void Landscape::BuildShoreGeometry()
{
    tkx::IDevice* device = Device();
    ReleaseShoreGeometry();
    const size_t count = shores::StripVertexCount(m_shoreLines);
    if (!device || count == 0)
        return;
    // Indices are written as uint16_t; beyond that range the cast would wrap and join vertices of
    // unrelated lines.
    if (count > shores::kMaxStripVertices) {
        tkx::LogF(tkx::LOG_ERROR, "Error: %zu shore vertices are more than 16-bit indices reach; no shore strips", count);
        return;
    }
    shores::StripParams params;
    params.width = CVAR(g_shoresWidth).GetF();
    params.depth = CVAR(g_shoresDeep).GetF();
    params.elevation = CVAR(g_shoresElevation).GetF();
    // The clamp keeps the alpha within one byte: a setting of 300 becomes 255.
    params.landAlpha = std::clamp(CVAR(g_shoresOpaque).GetI(), 0, 255);
    const tkx::Vector<shores::StripVertex> vertices =
        shores::BuildStrips(m_shoreLines, [this](float x, float z) { return GetHeight(x, z); }, params);
    device->CreateVertexBuffer(&m_shoreVb, tkx::VERTEX_XYZCT1, int(count), "Shores", 0);
    if (void* target = device->LockVertexBuffer(m_shoreVb, int(count), 0, 0)) {
        // A raw copy: StripVertex must have the layout of VERTEX_XYZCT1, and BuildStrips must
        // return as many vertices as StripVertexCount announced, as count sizes both the buffer
        // and the copy.
        std::memcpy(target, vertices.data(), count * sizeof(shores::StripVertex));
        device->UnlockVertexBuffer(m_shoreVb);
    }
    device->CreateIndexBuffer(&m_shoreIb, int(count), false);
    if (uint16_t* indices = device->LockIndexBuffer(m_shoreIb, int(count), 0, 0)) {
        // Each index equals its position, so one buffer serves every line: a draw uses the first 2
        // x points indices and shifts them by the line's first vertex.
        for (size_t i = 0; i < count; ++i)
            indices[i] = uint16_t(i);
        device->UnlockIndexBuffer(m_shoreIb);
    }
}

// A negative handle means no buffer. Resetting to -1 makes a repeated call harmless; without a
// device the handles stay unchanged.
void Landscape::ReleaseShoreGeometry()
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    if (m_shoreVb >= 0)
        device->ReleaseVertexBuffer(m_shoreVb);
    m_shoreVb = -1;
    if (m_shoreIb >= 0)
        device->ReleaseIndexBuffer(m_shoreIb);
    m_shoreIb = -1;
}

void Landscape::RenderShores()
{
    tkx::IDevice* device = Device();
    // This check has to come before the first push, since the pops for depth, blend and fog are at
    // the very end.
    if (!device || !m_world || m_shoreVb < 0 || !m_shoresShader)
        return;
    device->SetStreamSource(0, m_shoreVb);
    // The strips are tested against the depth already drawn but write none, so overlapping waves
    // blend instead of hiding one another.
    device->PushAndSetDepthMode(states::kDepthReadOnly);
    device->SetCullMode(states::kCullNone, true);
    device->PushAndSetBlendMode(tkx::kBlendAlpha);
    device->SetAlphaTest(landscapeshores::kAlphaTestOn, true);
    device->PushAndSetFogEnable(CVAR(r_enableFog).GetB());
    device->ResetTexture(1);
    device->DisableTextureStage(1);
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulate);

    m_world->GetSceneGraph().SetSunLight();
    // The ids are looked up on the first call that gets here and kept for later frames.
    static const int ambientParam = tkx::GetEffectParamId("LIGHT_AMBIENT");
    static const int diffuseParam = tkx::GetEffectParamId("LIGHT_DIFFUSE");
    static const int fogParam = tkx::GetEffectParamId("FOG_TERM");
    static const int transformParam = tkx::GetEffectParamId("USER_FLOAT4x4_PARAM");
    static const int textureParam = tkx::GetEffectParamId("DIFFUSE_MAP_0");
    const CVector ambient = landscapeshores::ColourOf(m_world->GetAmbientColor());
    const CVector diffuse = landscapeshores::ColourOf(m_world->GetDiffuseColor());
    CVector fog;
    GetFogParams(fog);
    m_shoresShader->SetVector3(ambientParam, ambient.x, ambient.y, ambient.z);
    m_shoresShader->SetVector3(diffuseParam, diffuse.x, diffuse.y, diffuse.z);
    m_shoresShader->SetVector3(fogParam, fog.x, fog.y, fog.z);

    // The time is read once, so all waves of a frame are placed for the same moment.
    const uint32_t now = tkx::g_Kernel->GetTimer()->GetCurrentTime();
    for (const BeachWave& wave : m_beachWaves) {
        const CMatrix transform = shores::WaveTransform(wave, now);
        D3DMATRIX matrix;
        std::memcpy(&matrix, transform.Data(), sizeof matrix);
        m_shoresShader->SetMatrix(transformParam, &matrix);
        // A wave whose texture failed draws with handle -1.
        m_shoresShader->SetTexture(textureParam, wave.texture);
        device->SetTexture(0, wave.texture, -1.0);
        int first = 0;
        for (const tkx::Vector<CVector>& line : m_shoreLines) {
            const int points = int(line.size());
            if (points >= 2) {
                // Lines of 3 and 4 points start at vertices 0 and 6; they draw 6 vertices as 4
                // triangles and 8 vertices as 6 triangles.
                device->SetIndices(m_shoreIb, first);
                device->DrawIndexedPrimitiveEffect(tkx::PRIMITIVE_TRIANGLE_STRIP, m_shoresShader, 0, 2 * points, 0,
                                                   2 * points - 2);
            }
            // The offset also moves past a line too short to draw, as the buffer is taken to hold
            // two vertices for each point of every line.
            first += 2 * points;
        }
    }
    device->PopFogEnable();
    device->PopBlendMode();
    device->PopDepthMode();
}
