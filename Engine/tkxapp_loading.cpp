// The engine's default loading screen: one frame with the resources the game set (background,
// panel frame, progress bar, logo), the loader's text, the level title and the description,
// drawn in the 1024 x 768 interface screen and presented at once.
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IUiDrawing.h"
#include "dxrender9/IDevice.h"

namespace tkx {

namespace {

// Draws the screen in a single pass: render states first, then the images from back to front, then
// the text, and a present whose result goes back to the caller. An image slot holds a texture
// number, with -1 for none, so each image can be left out. Positions are written for the interface
// screen, but the frame and the loader's text need VirtualToScreen first, while the other calls
// take them as they are.
constexpr uint32_t kLoadingTextColour = 0xFFF5E6BD;
constexpr const char* kLoadingFontFace = "SM_TimesNormal";
constexpr float kBarLeft = 292.0f;
// The full bar is 468 units wide, from 292 to 760; at 50 percent it ends at 292 + 234 = 526.
constexpr float kBarUnitsPerPercent = 4.68f;

}  // namespace

bool tkxApplication::DrawLoadingScreen(int progress, const char* text)
{
    if (!m_device)
        return false;
    const LoadingScreen& screen = m_loadingScreen;
    m_device->BeginScene();
    m_device->Clear(D3DCLEAR_TARGET, kOpaqueBlack);
    // Textures in their own colours under the white vertex colour, blended by their alpha.
    m_device->SetDepthMode(0, false);
    m_device->SetAlphaTest(0, false);
    m_device->SetBlendMode(2, false);
    m_device->SetTextureOp(0, 1, 4);
    m_device->SetTextureOp(0, 2, 4);
    m_device->DisableTextureStage(1);

    const auto bind = [this](int texture) { m_device->SetTexture(0, texture, -1.0); };
    if (m_ui) {
        if (screen.background != -1) {
            bind(screen.background);
            m_ui->DrawTexturedRect(0.0f, 0.0f, 1024.0f, 768.0f, kWhite);
        }
        // The alternative frame wins whenever it is set; the ordinary one is only the fallback.
        const int frame = screen.alternativeFrame != -1 ? screen.alternativeFrame : screen.frame;
        if (frame != -1) {
            bind(frame);
            float x0 = 110.0f, y0 = 87.0f, x1 = 909.0f, y1 = 624.0f;
            m_device->VirtualToScreen(x0, y0);
            m_device->VirtualToScreen(x1, y1);
            m_ui->DrawSpriteRect(x0, y0, x1, y1, kWhite);
        }
        if (screen.progressBar != -1) {
            bind(screen.progressBar);
            // The right edge and the right texture coordinate grow together, so the bar is
            // uncovered and not stretched: at 25 percent it is 117 units wide and shows the left
            // quarter of the texture.
            m_ui->DrawUiRect(kBarLeft, 686.0f, kBarLeft + kBarUnitsPerPercent * float(progress), 717.0f, 0.0f, 0.0f,
                             0.01f * float(progress), 1.0f, kWhite);
        }
        if (screen.logo != -1) {
            bind(screen.logo);
            m_ui->DrawTexturedRect(74.0f, 48.0f, 367.0f, 341.0f, kWhite);
        }
    }
    if (text) {
        SelectFont(kLoadingFontFace, 15.0f);
        const CStr line(text);
        float size[2] = {};
        GetTextExtent(line, size);
        float x = 701.5f, y = 526.0f;
        m_device->VirtualToScreen(x, y);
        // Centres the text on the converted point: an extent of 200 by 20 starts 100 to the left
        // and 10 above.
        DrawText(x - size[0] / 2.0f, y - size[1] / 2.0f, kWhite, line);
    }
    SelectFont(kLoadingFontFace, 17.0f);
    DrawUiText(125.0f, 410.0f, kLoadingTextColour, screen.title.IsEmpty() ? CVAR(levFileName).GetS() : screen.title);
    if (!screen.subtitle.IsEmpty()) {
        SelectFont(kLoadingFontFace, 20.0f);
        DrawUiText(125.0f, 440.0f, kLoadingTextColour, screen.subtitle);
    }
    if (!screen.description.IsEmpty() && m_ui)
        m_ui->DrawString(FormatStr("@%x", kLoadingTextColour) + screen.description, 125.0f, 490.0f, 450.0f, 110.0f, 1, 2, 1);
    m_device->EndScene();
    return m_device->Present();
}

}  // namespace tkx
