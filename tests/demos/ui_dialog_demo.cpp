// ui_dialog_demo [DIALOG_FILE]  (default data/if/dialogs/demo_buttons.xml; run from the folder
// that holds data/)
//
// Loads a dialog file on a render device of its own (a hidden 1024 x 768 window), attaches the
// window tree to a window station, moves the mouse over the button "hovered", presses the left
// button over "pressed" and disables "disabled", then draws every button once and prints what
// each asked the interface server to draw: its look, the texture (by file name) or pane state,
// and the colour. The interface server is the recording one of the tests, so nothing reaches
// the screen. Headless machines run it with SDL_VIDEODRIVER=offscreen (and
// LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/UiDoubles.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/StandaloneWindow.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
const char* const kLookNames[] = {"normal", "pressed", "highlighted", "disabled"};

int Mouse(WndStation& station, int type, const CVector2& at, int pressed)
{
    tkx::ApplicationEvent event;
    event.m_type = type;
    event.m_payload.s[0] = int16_t(at.x);
    event.m_payload.s[1] = int16_t(at.y);
    event.m_payload.s[2] = int16_t(pressed);
    event.m_payload.s[3] = 0;
    return station.OnEvent(event);
}

// The centre of the named child in root coordinates; false when there is no such window.
bool CentreOf(Wnd* dialog, const char* name, CVector2& centre)
{
    auto* w = dynamic_cast<Wnd*>(dialog->FindChild(name));
    if (!w)
        return false;
    const UiRect r = w->GetRect();
    centre = w->GetParentWnd()->ClientToScreen({r.x + r.width / 2, r.y + r.height / 2});
    return true;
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
    const std::string path = argc > 1 ? argv[1] : "data/if/dialogs/demo_buttons.xml";
    d3d9gl::StandaloneWindow window(kWidth, kHeight, "ui_dialog_demo");
    if (!window.Handle()) {
        std::fprintf(stderr, "ui_dialog_demo: no window: %s\n", window.Error().c_str());
        return 1;
    }
    tkx::EngineConfig* config = tkx::g_Kernel->GetEngineCfg();
    config->m_mainWnd = window.Handle();
    CVAR(r_width).SetFromString("1024", true);
    CVAR(r_height).SetFromString("768", true);
    CVAR(r_fullScreen).SetFromString("no", true);
    auto* device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
    device->AddRef();
    int result = 1;
    if (device->Create() && device->Init3D()) {
        dlgtest::UiBench ui;
        ui.host.device = device;
        // The windows stay where the file puts them, so the mouse finds them.
        ui.station.EnableAnimations(false);
        ref_ptr<Object> top = LoadDialog(path.c_str());
        auto* dialog = dynamic_cast<Wnd*>(top.get());
        if (!dialog) {
            std::fprintf(stderr, "ui_dialog_demo: cannot load %s (see Skidrail.log)\n", path.c_str());
        } else {
            ui.station.AddChild(dialog);
            CVector2 hovered, pressed;
            if (CentreOf(dialog, "hovered", hovered) && CentreOf(dialog, "pressed", pressed)) {
                Mouse(ui.station, tkx::AE_MOUSE_MOVE, pressed, 0);
                Mouse(ui.station, tkx::AE_LBUTTON, pressed, 1);
                // The press is held while the mouse looks in on its neighbour.
                ui.station.SetCapture(nullptr);
                if (auto* w = dynamic_cast<ButtonWnd*>(dialog->FindChild("hovered")))
                    w->OnMouseEnter();
            }
            if (auto* w = dynamic_cast<Wnd*>(dialog->FindChild("disabled")))
                w->Enable(false);
            std::printf("%s: '%s' %s, %d children\n", path.c_str(), dialog->GetName().c_str(),
                        dialog->GetClass()->m_name, dialog->GetChildCount());
            for (Object* child = dialog->GetFirstChild(); child; child = child->GetNextSibling())
                if (auto* button = dynamic_cast<ButtonWnd*>(child))
                    PrintButton(*button, ui.gfx, *device);
            std::printf("click sounds requested: %zu\n", ui.sounds.played.size());
            ui.station.RemoveChild(dialog);
            result = 0;
        }
    }
    device->Release();
    config->m_mainWnd = nullptr;
    return result;
}
