// Drawing of the console: the open panel with the scroll-back, the edit line, the caret and the
// build caption; the closed console's overlay of the last lines. Characters are measured and
// drawn one by one in fixed cells, so the pitch stays fixed whatever the font's advances are.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/console/ConsoleImp.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IUiDrawing.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

constexpr uint32_t kPanelColour = 0xA0000000;
constexpr uint32_t kBandColour = 0x70FFFFFF;
constexpr uint32_t kTextColour = 0xFFA0A0A0;
constexpr uint32_t kEditColour = 0xFFE0E0E0;
constexpr uint32_t kCaptionColour = 0xFFA8D6FD;
constexpr uint32_t kScrolledSignColour = 0xFFFFFFFF;
constexpr float kFontSize = 9.0f;
// The caret shows while this bit of the real clock (milliseconds) is set: 256 ms on, 256 off.
constexpr uint32_t kCaretBlinkBit = 0x100;

int SelectFont(const char* face, int option)
{
    // The callers drop the returned id; DrawCharacters asks the UI drawing for the current font
    // instead.
    return APP0->GetFont(face, kFontSize, option, APP0->GetCodePageInfo().codePage);
}

// The device with depth and fog off for drawing height units of the screen (clamped to it);
// null, with nothing changed, when there is nothing to draw or no device. EndDrawing puts the
// two states back.
IDevice* BeginDrawing(int& height, int screenHeight)
{
    if (height <= 0)
        return nullptr;
    // Cuts the caller's own variable, so the panel and its row count use the clamped height.
    height = std::min(height, screenHeight);
    IDevice* device = APP0->GetDevice();
    if (!device)
        return nullptr;
    device->PushAndSetDepthMode(0);
    device->PushAndSetFogEnable(false);
    return device;
}

void EndDrawing(IDevice& device)
{
    // Undoes the two pushes of BeginDrawing, so it may run only after that returned a device, and
    // then exactly once.
    device.PopFogEnable();
    device.PopDepthMode();
}

}  // namespace

void ConsoleImp::DrawCharacters(float x, float y, uint32_t colour, const char* text, int count) const
{
    AssertRenderSide();
    const int length = int(strlen(text));
    // A count of 0 means the whole text; a larger count than the text has is cut to its length.
    const int shown = count == 0 ? length : std::min(count, length);
    IUiDrawing* ui = APP0->GetUiDrawing();
    const int font = ui ? ui->GetCurrentFontId() : -1;
    for (int i = 0; i < shown; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        // Blanks and bytes outside 33 to 127 are not drawn but still take up their cell, so the
        // columns stay aligned.
        if (code < 33 || code > 127)
            continue;
        const CStr character(text + i, 1);
        float size[2] = {};
        APP0->GetTextExtent(character, size, font);
        // Centres the character in its cell: with x 10, index 2 and a character 6 wide, it starts
        // at 10 + 25 - 3 = 32.
        APP0->PrintText(x + (float(i) + 0.5f) * float(kCellWidth) - size[0] / 2.0f, y, colour, character, 0, font);
    }
}

void ConsoleImp::DrawScrollBack(float x, float y, int count) const
{
    for (int line = m_text.GetDisplayLine(), drawn = 0; drawn < count; --line, ++drawn) {
        if (line < 0 || m_text.GetCurrentLine() - line >= m_text.GetLineCount())
            break;
        DrawCharacters(x, y, kTextColour, m_text.Line(line).c_str(), m_text.GetLineWidth());
        y -= float(kLineHeight);
    }
}

void ConsoleImp::Render()
{
    if (!APP0)
        return;
    if (m_state == STATE_OPEN)
        RenderPanel();
    else if (m_state == STATE_CLOSED && m_debug)
        RenderOverlay();
}

void ConsoleImp::RenderPanel()
{
    // The variable is read at each drawing of the panel, so a change shows at once, and a
    // different size set through SetScreenSize alone lasts only until then.
    const float wanted = CVAR(consoleScreenSize).GetF();
    if (wanted != m_sizeFraction)
        SetScreenSize(wanted);
    int height = int(float(m_screenHeight) * m_sizeFraction);
    IDevice* device = BeginDrawing(height, m_screenHeight);
    if (!device)
        return;

    device->SetTextureOp(0, kColourChannel, kSelectTexture);
    device->SetTextureOp(0, kAlphaChannel, kSelectVertexColour);
    device->SetAlphaTest(0, false);
    SelectFont("Lucida Console", 1);
    device->PushAndSetBlendMode(kBlendAlpha);
    device->SetTexture(0, -1, -1.0);
    if (IUiDrawing* ui = APP0->GetUiDrawing()) {
        const float width = float(m_screenWidth);
        const float bottom = float(height);
        // The texture's upper edge starts at 1 minus the size fraction, so a half-size panel shows
        // the lower half of the image.
        ui->DrawSpriteRectUV(0.0f, 0.0f, 0.0f, 1.0f - m_sizeFraction, width, bottom, 1.0f, 1.0f, kPanelColour);
        ui->DrawSpriteRectUV(0.0f, bottom - 2.0f, 0.0f, 0.0f, width, bottom, 1.0f, 1.0f, kBandColour);
    }
    device->PopBlendMode();

    const CStr caption(APP0->GetTitle());
    float captionSize[2] = {};
    APP0->GetTextExtent(caption, captionSize, -1);
    // Aligned to the right by cell count: 20 characters on a screen 800 wide start at 600.
    DrawCharacters(float(m_screenWidth - caption.Length() * kCellWidth), float(height) - captionSize[1] - 3.0f,
                   kCaptionColour, caption.c_str(), 0);

    const int lineWidth = m_text.GetLineWidth();
    const int rows = height / kLineHeight;
    m_drawnHeight = height;
    // The edit line is two line heights above the bottom and the scroll-back starts one above
    // that. At height 300 there are 21 rows: the edit line is at 272, and 19 lines run from 258 up
    // to 6.
    float y = float(height - 3 * kLineHeight);
    int linesToDraw = rows - 2;
    // While scrolled back, one row goes to a "^" in every fourth cell, so one line fewer is drawn,
    // starting one row higher.
    if (m_text.GetDisplayLine() != m_text.GetCurrentLine()) {
        for (int k = 0; k < lineWidth; k += 4)
            DrawCharacters(float((k + 1) * kCellWidth), y + 4.0f, kScrolledSignColour, "^", 1);
        --linesToDraw;
        y -= float(kLineHeight);
    }
    DrawScrollBack(float(kCellWidth), y, linesToDraw);

    const int caret = m_input.GetCaret();
    // Shifts a long line left so that the caret stays in view: with 78 cells and the caret at 80,
    // the text starts at 3 and the caret falls in the last cell, 77.
    const int start = caret < lineWidth ? 0 : caret - lineWidth + 1;
    const float editY = float(m_drawnHeight - 2 * kLineHeight);
    DrawCharacters(float(kCellWidth), editY, kEditColour, m_input.GetText() + start, lineWidth);
    if (g_Kernel->GetTimer()->GetRealFrameStart() & kCaretBlinkBit)
        DrawCharacters(float((caret - start + 1) * kCellWidth), editY, kEditColour, "_", 1);

    EndDrawing(*device);
}

void ConsoleImp::RenderOverlay()
{
    // Five debug lines ask for 70 units, limited to the height the open panel would have. With no
    // lines the height is 0 and BeginDrawing returns null.
    int height = std::min(m_debugLines * kLineHeight, int(float(m_screenHeight) * m_sizeFraction));
    IDevice* device = BeginDrawing(height, m_screenHeight);
    if (!device)
        return;
    SelectFont("Impact", 0);
    m_drawnHeight = height;
    // The display line is placed at the height itself and the others above it: for 70 they lie at
    // 70, 56, 42, 28 and 14.
    DrawScrollBack(3.0f, float(height), height / kLineHeight);
    EndDrawing(*device);
}

bool ConsoleImp::RenderFrame()
{
    IDevice* device = APP0 ? APP0->GetDevice() : nullptr;
    // BeginScene is tried last, so the early return never leaves a begun scene without its
    // EndScene.
    if (!device || device->CheckDevice() == 0 || !device->BeginScene())
        return false;
    Render();
    device->EndScene();
    return device->Present();
}

}  // namespace tkx
