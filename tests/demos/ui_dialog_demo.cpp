// ui_dialog_demo [DIALOG_FILE] [OUT.png] [GAME_FOLDER]
//   (defaults data/if/dialogs/demo_buttons.xml, build/screens/ui_dialog_demo.png, build/game)
//
// Loads a dialog file (named inside the game folder, which holds the repository's data/ and the
// theme textures texgen wrote) on a render device of its own (a hidden 1024 x 768 window),
// attaches the window tree to a window station, moves the mouse over the button "hovered",
// presses the left button over "pressed" and disables "disabled". It prints what each button
// asks the interface server to draw (its look, the texture by file name or pane state, and the
// colour), recorded by the tests' interface server, then draws the dialog with the real one and
// saves the frame to OUT.png (relative to the start folder). Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/GlyphButton.h"
#include "support/ui/UiDoubles.h"
#include "tests/demos/UiScreen.h"

#include <cstdio>
#include <string>

namespace {

const char* const kLookNames[] = {"normal", "pressed", "highlighted", "disabled"};

int Mouse(WndStation& station, int type, const CVector2& at, int pressed)
{
    return station.OnEvent(dlgtest::MouseEvent(type, at.x, at.y, pressed));
}

void PrintButton(ButtonWnd& button, dlgtest::GfxDouble& gfx, tkx::IDevice& device)
{
    gfx.ClearDraws();
    UiDrawContext context;
    const UiRect r = button.GetRect();
    context.window = &button;
    context.rect = context.visibleRect = {0, 0, r.width, r.height};
    context.clientRect = context.visibleClientRect = button.GetClientRect();
    button.Draw(context);
    std::printf("%-11s %-11s %-12s look %-11s", button.GetName().c_str(), button.GetClass()->m_name,
                button.GetCaption().c_str(), kLookNames[button.GetLook()]);
    for (const dlgtest::TextureDraw& draw : gfx.textures) {
        CStr name;
        device.GetTextureName(draw.texture, name);
        std::printf(" texture %d '%s' colour %08x", draw.texture, name.c_str(), draw.colour);
    }
    for (const dlgtest::PaneDraw& draw : gfx.panes)
        std::printf(" pane '%s' state %d colour %08x", draw.pane.c_str(), draw.state, draw.colour);
    if (auto* box = dynamic_cast<CheckWnd*>(&button))
        std::printf(" checked %d", box->IsChecked());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    return uidemo::RunDialogDemo(argc, argv, "ui_dialog_demo", "data/if/dialogs/demo_buttons.xml",
                                 [](uidemo::UiScreen& screen, dlgtest::UiBench& ui, Wnd& dialog, const std::string& out) {
        CVector2 hovered, pressed;
        if (uidemo::CentreOf(&dialog, "hovered", hovered) && uidemo::CentreOf(&dialog, "pressed", pressed)) {
            Mouse(ui.station, tkx::AE_MOUSE_MOVE, pressed, 0);
            Mouse(ui.station, tkx::AE_LBUTTON, pressed, 1);
            // The press is held while the mouse looks in on its neighbour.
            ui.station.SetCapture(nullptr);
            if (auto* w = dynamic_cast<ButtonWnd*>(dialog.FindChild("hovered")))
                w->OnMouseEnter();
        }
        if (auto* w = dynamic_cast<Wnd*>(dialog.FindChild("disabled")))
            w->Enable(false);
        // The recording interface server lists what each button asks to draw; the real one draws.
        ui.station.SetGfx(&ui.gfx);
        for (Object* child = dialog.GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* button = dynamic_cast<ButtonWnd*>(child))
                PrintButton(*button, ui.gfx, *screen.Device());
        std::printf("click sounds requested: %zu\n", ui.sounds.played.size());
        ui.station.SetGfx(&screen.Drawing());
        return screen.Capture(ui.station, out);
    });
}
