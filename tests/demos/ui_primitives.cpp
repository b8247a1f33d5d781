// ui_primitives [GAME_FOLDER] [OUT.png]
//
// Draws the interface test card headless on the render device (a 1024 x 768 window of its own)
// with the shipped schema and themes, run inside the game folder (default build/game, where
// texgen wrote the theme textures): the "defaultWnd" pane in its four states, fills (opaque
// without alpha, blended, scheme colour 3), textures clipped by their window, and one
// paragraph with colour codes in each of the four alignments. The back buffer goes to OUT.png
// (default build/screens/ui_primitives.png, relative to the start folder). Headless machines
// run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/TextLayout.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/HeadlessApplication.h"
#include "tests/demos/UiScreen.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

UiDrawContext Window(const UiRect& rect, const UiRect& visible)
{
    UiDrawContext context;
    context.rect = context.clientRect = rect;
    context.visibleRect = context.visibleClientRect = visible;
    return context;
}

void DrawCard(tkx::GfxServer& server)
{
    const UiRect screen{0, 0, kWidth, kHeight};
    const UiDrawContext root = Window(screen, screen);
    const char* const states[] = {"normal", "pressed", "mouse over", "disabled"};
    for (int state = 0; state < 4; ++state) {
        const UiRect pane{24.0f + 250.0f * float(state), 24, 230, 110};
        server.DrawPane(root, pane, 0xffffffffu, 7, "defaultWnd", state);
        server.DrawString(Window(pane, pane), {pane.width / 2, 12}, CStr("@ffe8ecf4defaultWnd|") + states[state], 0, 2,
                          0);
        server.DrawPane(root, {pane.x + 40, 100, 150, 24}, 0xffffffffu, 7, "defaultBtn", state);
    }
    const uint32_t fills[] = {0x00c03020u, 0x80c03020u, 3u, 0xff20a040u};
    for (int i = 0; i < 4; ++i)
        server.FillRect(root, {24.0f + 120.0f * float(i), 160, 100, 60}, fills[i]);
    // Glyph textures in a window that shows only its left 60 units.
    const UiDrawContext clipped = Window({520, 160, 480, 60}, {520, 160, 60, 60});
    server.FillRect(Window({520, 160, 480, 60}, {520, 160, 480, 60}), {0, 0, 480, 60}, 0x60000000u);
    const char* const glyphs[] = {"ok", "cancel", "yes", "no"};
    for (int i = 0; i < 4; ++i) {
        const int texture = server.GetGlyphButtonTexture(glyphs[i]);
        server.DrawTexture(Window({520, 160, 480, 60}, {520, 160, 480, 60}), {100.0f + 60.0f * float(i), 6, 48, 48},
                           0xffffffffu, texture);
        server.DrawTexture(clipped, {36, 6, 48, 48}, 0xffffffffu, texture);
    }
    const CStr paragraph("@ffffd060Skidrail@ffe8ecf4 lays out interface text in words: a colour code such as "
                         "@ff60d0ffthis one@ffe8ecf4 takes no room, ## prints one hash, a bar breaks the line|and "
                         "the last line of a justified block is not stretched.");
    const char* const alignments[] = {"centred", "left", "right", "justified"};
    for (int align = 0; align < 4; ++align) {
        const UiRect box{24.0f + 250.0f * float(align), 250, 230, 300};
        server.DrawPane(root, box, 0xffffffffu, 3, "wnd3", 0);
        const UiRect text{box.x + 10, box.y + 10, box.width - 20, box.height - 20};
        server.DrawString(Window(text, text), {0, 0}, CStr("@ffffd060") + alignments[align], 0, 0, 1);
        const float penX = align == 0 ? text.width / 2 : align == 2 ? text.width : 0;
        server.DrawString(Window(text, text), {penX, 30}, paragraph, 1, 2, align);
    }
}

bool Run(const std::string& out)
{
    tkx::StandaloneDevice standalone(kWidth, kHeight, "ui_primitives");
    tkx::CDevice* device = standalone.Get();
    if (!device) {
        std::printf("ui_primitives: %s\n", standalone.Error().c_str());
        return false;
    }
    std::vector<uint32_t> argb;
    uint32_t width = 0, height = 0;
    bool ok = false;
    {
        testsupport::DeviceApplication application(device, "ui_primitives.log");
        tkx::GfxServer server(device);
        server.SetReady();
        ok = server.Create(CVAR(ui_pathToSchema).GetS());
        if (ok && device->BeginScene()) {
            device->Clear(D3DCLEAR_TARGET, 0xff141a24u);
            DrawCard(server);
            device->EndScene();
            ok = device->GetD3DDevice()->ReadBackBuffer(argb, width, height) == D3D_OK;
        }
        server.Destroy();
    }
    if (!ok) {
        std::printf("ui_primitives: drawing failed (see ui_primitives.log)\n");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(out).parent_path(), error);
    return d3d9gl::WriteReadBackPng(out, argb, width, height);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : "build/game";
    std::string out = argc > 2 ? argv[2] : "build/screens/ui_primitives.png";
    if (!uidemo::EnterGameFolder(game, "ui_primitives.log", {&out}))
        return 2;
    const bool ok = Run(out);
    tkx::g_Kernel->m_log->Close();
    std::printf("%s: %s\n", ok ? "written" : "failed", out.c_str());
    return ok ? 0 : 1;
}
