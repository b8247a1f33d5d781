// The sky dome of the weather manager: a 20 x 20 grid of vertices over the level and one cell
// around it, centred on the camera, bent down by the atmosphere radius, opaque in its middle
// and fading out toward its rim. The clouds texture scrolls over it tinted by the weather's
// sky colour; at night the stars are drawn over the clouds (not in the water's reflection).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace weathersky {
namespace {

constexpr float kCellSize = 128.0f;
// Shares of the dome's side b = (level size + 2) x kCellSize: a grid step is b / 20, and the fade
// runs out at 0.3535 b. kInnerShare and kFadeShare have to add up to 1, or the fade would end at
// another distance.
constexpr float kGridStep = 0.05f;
constexpr float kHalfDiagonal = 0.3535f;
constexpr float kInnerShare = 0.25f, kFadeShare = 0.75f;
constexpr float kTextureStep = 0.25f;
constexpr uint32_t kLockDiscard = 0x2000;

tkx::IDevice* Device()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

}  // namespace
}  // namespace weathersky

void WeatherManager::MakeSkyIndices(uint16_t* indices)
{
    for (int r = 0; r < kSkySide - 1; ++r)
        for (int c = 0; c < kSkySide - 1; ++c) {
            const auto a = uint16_t(kSkySide * r + c);
            // Both triangles share the diagonal from a to a + 21 and wind the same way: the first
            // cell gives 0, 21, 20 and 0, 1, 21. The last cell starts at 378 and reaches 399, the
            // last vertex.
            const uint16_t triangles[6] = {a, uint16_t(a + kSkySide + 1), uint16_t(a + kSkySide),
                                           a, uint16_t(a + 1),            uint16_t(a + kSkySide + 1)};
            std::memcpy(indices, triangles, sizeof triangles);
            indices += 6;
        }
}

// The indices are written once here because the grid's cells never change; the vertices are left
// to UpdateSkyDome, which refills them every frame.
void WeatherManager::CreateSkyBuffers()
{
    tkx::IDevice* device = weathersky::Device();
    if (!device)
        return;
    device->ReleaseVertexBuffer(m_skyVertexBuffer);
    device->ReleaseIndexBuffer(m_skyIndexBuffer);
    device->CreateVertexBuffer(&m_skyVertexBuffer, tkx::VERTEX_XYZCT2, kSkyVertexCount, "Sky", tkx::kDynamicUsage);
    device->CreateIndexBuffer(&m_skyIndexBuffer, kSkyIndexCount, false);
    if (m_skyIndexBuffer < 0)
        return;
    if (uint16_t* indices = device->LockIndexBuffer(m_skyIndexBuffer, kSkyIndexCount, 0, 0)) {
        MakeSkyIndices(indices);
        device->UnlockIndexBuffer(m_skyIndexBuffer);
    }
}

WeatherManager::SkyVertex WeatherManager::MakeSkyVertex(int row, int column, int levelSize, float top, float scroll)
{
    const float b = float(levelSize + 2) * weathersky::kCellSize, c = b * 0.5f;
    const float step = b * weathersky::kGridStep, h = b * weathersky::kHalfDiagonal, inner = h * weathersky::kInnerShare;
    // For a level size of 30, b is 4096 and step 204.8, so x runs from -2048 at column 0 through 0
    // at column 10 to 1843.2 at column 19.
    const float x = float(column) * step - c, z = float(row) * step - c;
    const float d = std::sqrt(x * x + z * z);
    // With that b, h is about 1448 and inner about 362: alpha is 255 up to 362, about half at 905
    // and 0 from 1448 on. Even the nearest rim vertices lie farther out than h, so the square edge
    // of the grid is fully transparent.
    const float fade = d <= inner ? 0.0f : std::clamp((d - inner) / (weathersky::kFadeShare * h), 0.0f, 1.0f);
    const auto alpha = uint32_t(std::lround(255.0f - 255.0f * fade));
    const float radius = CVAR(weather_AtmoRadius).GetF();
    SkyVertex vertex;
    vertex.x = x;
    vertex.y = top - (x * x + z * z) / radius;
    vertex.z = z;
    vertex.color = alpha << 24;
    // Adding the scroll to both coordinates moves the clouds diagonally, while the second pair
    // stays put and pins the stars to the dome.
    vertex.u0 = scroll + weathersky::kTextureStep * float(column);
    vertex.v0 = scroll + weathersky::kTextureStep * float(row);
    vertex.u1 = weathersky::kTextureStep * float(column);
    vertex.v1 = weathersky::kTextureStep * float(row);
    return vertex;
}

// Needs a current weather. A level size of 30 with a divider product of 8 puts the top at 4096 / 8
// = 512.
float WeatherManager::SkyDomeTop(int levelSize) const
{
    const float b = float(levelSize + 2) * weathersky::kCellSize;
    const float divider = m_world.GetLevel().m_skyDomeDivider * m_current->GetSkyDomeFactor();
    if (divider != 0.0f && std::isfinite(divider))
        return b / divider;
    // SKYDOMEDIVIDER x skyDomeFactor of 0 would put the dome at infinity.
    if (!m_skyDividerLogged)
        tkx::LogLine(tkx::LOG_INFO, CStr("Weather ") + m_current->GetName() + ": sky dome divider is 0, 1 used");
    m_skyDividerLogged = true;
    return b;
}

void WeatherManager::UpdateSkyDome()
{
    tkx::IDevice* device = weathersky::Device();
    if (m_allWeathers.empty() || !m_current)
        return;
    const int levelSize = m_world.GetLevel().m_levelSize;
    const float top = SkyDomeTop(levelSize);
    SkyVertex vertices[kSkyVertexCount];
    for (int r = 0; r < kSkySide; ++r)
        for (int k = 0; k < kSkySide; ++k)
            vertices[kSkySide * r + k] = MakeSkyVertex(r, k, levelSize, top, m_skyScroll);
    const float frameSeconds = float(tkx::g_Kernel->GetTimer()->GetFrameTime()) * 0.001f;
    // Advanced after the vertices are built, so the new offset shows in the next frame, and before
    // the device test, so the clouds move on even when nothing can be drawn. A speed of 0.05 over
    // a 20 ms frame adds 0.001.
    m_skyScroll += m_current->GetCloudsSpeed(m_timeOfDay) * frameSeconds;
    if (!device || m_skyVertexBuffer < 0)
        return;
    if (void* locked = device->LockVertexBuffer(m_skyVertexBuffer, kSkyVertexCount, 0, weathersky::kLockDiscard)) {
        std::memcpy(locked, vertices, sizeof vertices);
        device->UnlockVertexBuffer(m_skyVertexBuffer);
    }
}

void WeatherManager::RenderSky(bool reflection)
{
    tkx::IDevice* device = weathersky::Device();
    if (m_allWeathers.empty() || !m_current || !device || m_skyVertexBuffer < 0 || m_skyIndexBuffer < 0)
        return;
    device->SetVertexBuffer(m_skyVertexBuffer);
    device->SetIndices(m_skyIndexBuffer, 0);
    device->PushAndSetCullMode(tkx::kCullNone);
    device->PushAndSetLighting(false);
    device->PushAndSetBlendMode(tkx::kBlendAlpha);
    device->SetAlphaTest(0, true);
    device->PushWorldMatrix();
    const CVector& eye = *device->GetEyePosition();
    CMatrix world = CMatrix::Identity();
    // The vertices lie around the origin; moving them to the eye keeps the camera at the middle of
    // the dome wherever it goes.
    world.m41 = eye.x;
    world.m42 = eye.y;
    world.m43 = eye.z;
    device->SetWorldMatrix(&world);

    device->SetTexCoordIndex(0, 0, 0);
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulateTextureByFactor2x);
    // The vertex alpha carries the rim fade, so the alpha channel is built from it and not from
    // the texture.
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulateVertexByFactor);
    device->DisableTextureStage(1);
    device->SetTexture(0, m_cloudsTexture, -1.0);
    device->SetTextureFactor(int32_t(PackWeatherColor(m_current->GetCurrentColor(Weather::kSky))), true);
    device->DrawIndexedPrimitive(tkx::PRIMITIVE_TRIANGLE_LIST, 0, kSkyVertexCount, 0, kSkyTriangleCount);

    if (m_timeOfDay == Weather::kNight && !reflection) {
        device->SetTextureFactor(int32_t(tkx::kWhite), true);
        // The stars keep their texture's own colours, without the sky tint, on the same grid but
        // with the unscrolled second coordinates.
        device->SetTextureOp(0, tkx::kColourChannel, tkx::kSelectTexture);
        device->SetTexture(0, m_starsTexture, -1.0);
        device->SetTexCoordIndex(0, 0, 1);
        device->DrawIndexedPrimitive(tkx::PRIMITIVE_TRIANGLE_LIST, 0, kSkyVertexCount, 0, kSkyTriangleCount);
    }

    device->PopWorldMatrix();
    device->PopCullMode();
    device->PopLighting();
    device->PopBlendMode();
    // The stars pass leaves stage 0 on the second coordinate set, so the coordinates are reset
    // along with the popped states.
    device->ResetTexCoords(0);
    device->ResetTexCoords(1);
}
