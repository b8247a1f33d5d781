// ui_slide_demo [OUT_PREFIX] [GAME_FOLDER]
//   (defaults build/screens/ui_slide_demo, build/game)
//
// A window slides into its panel with the show animation "TO_LEFT" at 500 units/s: it starts at
// the panel's right edge and moves left to where it was placed, 250 units away. The station's
// update walk runs in 10 ms frames of a clock the program sets; the frames at 0, 250 and 500 ms
// are drawn by the interface server on a render device of its own (a hidden 1024 x 768 window)
// and saved as OUT_PREFIX-0ms.png, -250ms.png and -500ms.png (relative to the start folder).
// Headless machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without
// a GPU).
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndAnimation.h"
#include "support/ui/UiDoubles.h"
#include "tests/demos/UiScreen.h"

#include <cstdio>
#include <string>

namespace {

// The station's host on the program's clock, in 10 ms frames; what the windows post is counted,
// not delivered.
class ClockHost final : public dlgtest::IdleHost {
public:
    ClockHost() { frameLength = 10; }
    void PostEvent(int type, int, int, int, int, const CStr&, const tkx::AIParam&) override
    {
        stops += type == UE_ANIMATION_ENDED;
    }

    int stops = 0;
};

Wnd* MakeWindow(const char* caption, const UiRect& rect)
{
    auto* window = new Wnd;
    window->Create(CStr(caption), Wnd::kDefaultStyle, rect, 0);
    window->SetPaneName(CStr("defaultWnd"));
    window->SetWndColor(0xffffffffu);
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string prefix = argc > 1 ? argv[1] : "build/screens/ui_slide_demo";
    const std::string game = argc > 2 ? argv[2] : "build/game";
    if (!uidemo::EnterGameFolder(game, "ui_slide_demo.log", {&prefix}))
        return 2;
    int result = 0;
    {
        uidemo::UiScreen screen("ui_slide_demo");
        if (!screen.Ready()) {
            std::fprintf(stderr, "ui_slide_demo: no render device or interface server (see ui_slide_demo.log)\n");
            return 1;
        }
        ClockHost host;
        host.device = screen.Device();
        dlgtest::TestStation station(&host);
        station.SetGfx(&screen.Drawing());

        Wnd* panel = MakeWindow("TO_LEFT at 500 units/s", {212, 184, 600, 400});
        station.AddChild(panel);
        Wnd* sliding = MakeWindow("sliding", {350, 140, 200, 120});
        WndAnimation show;
        show.type = WA_TO_LEFT;
        show.speed = 500;
        sliding->SetShowAnimation(show);
        const uint32_t start = host.frameStart;
        panel->AddChild(sliding);

        for (const int at : {0, 250, 500}) {
            while (host.frameStart - start < uint32_t(at)) {
                host.frameStart += uint32_t(host.frameLength);
                station.UpdateWindows(host.frameStart, host.frameLength);
            }
            const UiRect r = sliding->GetRect();
            const std::string out = prefix + "-" + std::to_string(at) + "ms.png";
            const bool saved = screen.Capture(station, out);
            std::printf("%3d ms: window at (%.1f, %.1f)%s, %s %s\n", at, r.x, r.y,
                        sliding->IsAnimating() ? " moving" : " stopped", saved ? "written" : "failed", out.c_str());
            result |= saved ? 0 : 1;
        }
        std::printf("animation-stopped events posted: %d\n", host.stops);
        station.Done();
    }
    tkx::g_Kernel->m_log->Close();
    return result;
}
