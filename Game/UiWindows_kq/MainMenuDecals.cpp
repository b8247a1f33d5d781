// The main menu's decals: the 25 slots filled in turn by presses, aged by the frame tick and
// drawn as rotated sprites that fade out at the end of their lives.
#include "Game/UiWindows_kq/MainMenu.h"

#include "Core/Random.h"
#include "Engine/DeviceValues.h"
#include "Engine/sprite/Sprite.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <numbers>

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr int kDepthOff = 0;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// Opaque until the last fadeTime seconds; no fade time, no fading.
uint32_t DecalColour(float timeLeft, float fadeTime)
{
    if (fadeTime <= 0 || fadeTime < timeLeft)
        return kOpaqueWhite;
    const auto alpha = uint32_t(timeLeft / fadeTime * 255.0f);
    return alpha << 24 | 0xFFFFFF;
}

}  // namespace

void MainMenu::AddDecal(const CVector2& point)
{
    Decal& decal = m_decals[size_t(m_nextDecal)];
    const CVector2 at = ClientToScreen(point);
    decal.x = at.x;
    decal.y = at.y;
    decal.size = tkx::RandomInRange(m_decalSizeRange[0], m_decalSizeRange[1]);
    decal.timeLeft = tkx::RandomInRange(m_decalTimeRange[0], m_decalTimeRange[1]);
    decal.angle = tkx::RandomInRange(0.0f, kFullTurn);
    m_nextDecal = (m_nextDecal + 1) % kDecalSlots;
    m_noDecalsAlive = false;
}

void MainMenu::UpdateDecals(float dt)
{
    m_noDecalsAlive = true;
    for (Decal& decal : m_decals) {
        if (decal.timeLeft < 0)
            continue;
        decal.timeLeft -= dt;
        if (decal.timeLeft >= 0)
            m_noDecalsAlive = false;
    }
}

void MainMenu::ClearDecals()
{
    for (Decal& decal : m_decals)
        decal.timeLeft = -1;
    m_nextDecal = 0;
    m_noDecalsAlive = true;
}

void MainMenu::DrawDecals() const
{
    tkx::IDevice* device = StationDevice();
    if (!device)
        return;
    // What the window drew so far goes first.
    if (tkx::APP0)
        tkx::APP0->FlushQuadBatchIfAny();
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulate);
    device->DisableTextureStage(1);
    device->SetTexture(0, m_decalTexture, -1.0);
    device->PushAndSetBlendMode(tkx::kBlendAlpha);
    device->PushAndSetDepthMode(kDepthOff);
    for (const Decal& decal : m_decals) {
        if (decal.timeLeft < 0)
            continue;
        const float half = decal.size * 0.5f;
        tkx::DrawSpriteRotated(decal.x, decal.y, half, half, DecalColour(decal.timeLeft, m_decalFadeTime), decal.angle,
                               0, 0, 0, 0, 0);
    }
    device->PopDepthMode();
    device->PopBlendMode();
    device->SetTexture(0, -1, -1.0);
}
