// ui_dialogs_demo [OUT_FOLDER] [GAME_FOLDER]   (defaults build/screens, build/game)
//
// Runs the toolkit's four ready-made dialogs through their show functions inside the game
// folder, on a render device of its own (a hidden 1024 x 768 window) and a station drawing
// through the interface server, and answers each one with injected mouse and key events:
//   message box   yes, no and cancel; the "no" button is clicked            -> 2
//   picture box   the depot picture and its horn looped; Escape after 1.5 s -> 1 (an ok box)
//   input box     End, then " 7" typed after the initial "Rover"; ok clicked -> 1, "Rover 7"
//   list box      a double click on the second route                        -> 1, index 1
// It prints each dialog's layout and answer and saves each one, as it stood before it was
// answered, as OUT_FOLDER/ui_dialogs_<name>.png. The horn plays through the sound manager on
// the default output; with OpenAL Soft's wave output it lands in a file:
//   ALSOFT_CONF=$PWD/tests/sound/alsoft-dialogs-wave.conf ALSOFT_DRIVERS=wave build/tests/demos/ui_dialogs_demo
// writes /tmp/ui_dialogs_demo.wav (the horn's 311 and 466 Hz from the picture box's start to its
// end, silence before and after). Headless machines run it with SDL_VIDEODRIVER=offscreen (and
// LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Engine/ui/ArtDlg.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/InputDlg.h"
#include "Engine/ui/ListDlg.h"
#include "Engine/ui/ShowDialogs.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/WndKeys.h"
#include "sound/ISoundManager.h"
#include "support/ui/UiDoubles.h"
#include "tests/demos/UiScreen.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int kKeyEnd = 24;
constexpr int kHornFrames = 150, kFrameMs = 10;
const char* const kRoutes[] = {"North pass, 140 km", "Salt flats, 95 km", "Old quarry road, 120 km"};

class Driver {
public:
    Driver(uidemo::UiScreen& screen, dlgtest::UiBench& ui, tkx::ISoundManager* sound, std::string folder)
        : m_screen(screen), m_ui(ui), m_sound(sound), m_folder(std::move(folder))
    {
    }

    // The next modal run: prints the dialog's parts, saves it as ui_dialogs_<name>.png, then
    // answers it with answer and delivers what that posted.
    void OnRun(const char* name, std::function<void(Wnd&)> answer)
    {
        m_ui.host.nestedRun = [this, name, answer] {
            Wnd* dialog = m_ui.station.GetTopModal();
            if (!dialog)
                return;
            PrintLayout(name, *dialog);
            const std::string path = m_folder + "/ui_dialogs_" + name + ".png";
            m_saved = m_screen.Capture(m_ui.station, path) && m_saved;
            std::printf("  screenshot %s\n", path.c_str());
            answer(*dialog);
            m_ui.host.DeliverPosted();
        };
    }
    void Click(const Wnd* window)
    {
        const CVector2 at = Centre(window);
        Send(dlgtest::MouseEvent(tkx::AE_MOUSE_MOVE, at.x, at.y));
        Send(dlgtest::MouseEvent(tkx::AE_LBUTTON, at.x, at.y, 1));
        Send(dlgtest::MouseEvent(tkx::AE_LBUTTON, at.x, at.y, 0));
    }
    void DoubleClick(const Wnd* window, const CVector2& offset)
    {
        const CVector2 at = window->ClientToScreen(offset);
        Send(dlgtest::MouseEvent(tkx::AE_MOUSE_MOVE, at.x, at.y));
        for (int i = 0; i < 2; ++i) {
            Send(dlgtest::MouseEvent(tkx::AE_LBUTTON, at.x, at.y, 1));
            Send(dlgtest::MouseEvent(tkx::AE_LBUTTON, at.x, at.y, 0));
        }
    }
    void Press(int key)
    {
        Send(dlgtest::KeyEvent(key, true));
        Send(dlgtest::KeyEvent(key, false));
    }
    // The sound manager stepped in real time, as the frame loop does.
    void PlayFor(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            if (m_sound)
                m_sound->Update(kFrameMs * 0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMs));
        }
    }
    bool Saved() const { return m_saved; }

private:
    static CVector2 Centre(const Wnd* window)
    {
        const UiRect r = window->GetRect();
        return window->ClientToScreen({r.width / 2, r.height / 2});
    }
    void Send(const tkx::ApplicationEvent& event)
    {
        m_ui.station.OnEvent(event);
        m_ui.host.DeliverPosted();
    }
    static void PrintLayout(const char* name, Wnd& dialog)
    {
        const UiRect d = dialog.GetRect();
        std::printf("%s: %s at (%.0f, %.0f), %.0f x %.0f\n", name, dialog.GetClass()->m_name, d.x, d.y, d.width,
                    d.height);
        for (Object* child = dialog.GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* w = dynamic_cast<Wnd*>(child)) {
                const UiRect r = w->GetRect();
                std::printf("  %-17s id %d at (%.1f, %.1f), %.1f x %.1f '%s'\n", w->GetClass()->m_name, w->GetId(), r.x,
                            r.y, r.width, r.height, w->GetCaption().c_str());
            }
    }

    uidemo::UiScreen& m_screen;
    dlgtest::UiBench& m_ui;
    tkx::ISoundManager* m_sound;
    std::string m_folder;
    bool m_saved = true;
};

tkx::ISoundManager* StartSound()
{
    tkx::ISoundManager* sound = tkx::CreateSoundManager();
    if (!sound)
        return nullptr;
    sound->AddRef();
    if (!sound->Init(44100, 16, 32, "data/sounds/SoundGroups.xml")) {
        sound->Release();
        return nullptr;
    }
    // The game sets its group volumes from the player's options; the demo plays at full volume.
    sound->SetGroupVolume(sound->GetGroupIdByName(CStr("SOUND2D")), 255);
    return sound;
}

void RunDialogs(Driver& driver)
{
    driver.OnRun("msgbox", [&](Wnd& dialog) { driver.Click(static_cast<MsgBoxDlg&>(dialog).GetButton(1)); });
    int answer = ShowMsgBoxDlg(CStr("Fuel depot"),
                               CStr("Fuel is low. Refill at the depot before the night run across the salt flats?"),
                               MsgBoxDlg::kYesNoCancelAnswers, false);
    std::printf("  answer %d\n", answer);

    driver.OnRun("artbox", [&](Wnd& dialog) {
        const auto& art = static_cast<ArtDlg&>(dialog);
        std::printf("  sound %d on channel %d (%s)\n", art.GetSound(), art.GetChannel() & 0xFFF,
                    art.GetChannel() == -1 ? "not playing" : "looped");
        driver.PlayFor(kHornFrames);
        driver.Press(kKeyEscape);
    });
    answer = ShowArtDlg(CStr("Depot at dusk"),
                        CStr("The pumps close at nightfall. The horn calls the last convoy in; answer it or wait "
                             "for the morning shift."),
                        CStr("data\\if\\art\\depot.dds"), CStr("data\\if\\art\\horn.wav"),
                        MsgBoxDlg::kOkAnswer | MsgBoxDlg::kLoopSound);
    std::printf("  answer %d\n", answer);
    driver.PlayFor(kHornFrames / 3);

    driver.OnRun("input", [&](Wnd& dialog) {
        auto& input = static_cast<InputDlg&>(dialog);
        driver.Click(input.GetEdit());
        driver.Press(kKeyEnd);
        for (char c : std::string(" 7"))
            driver.Press(static_cast<unsigned char>(c));
        driver.Click(input.GetButton(0));
    });
    int result = -1;
    const CStr name = ShowInputDlg(CStr("convoyName"), CStr("Rover"), &result);
    std::printf("  answer %d, text '%s'\n", result, name.c_str());

    tkx::Vector<CStr> routes;
    for (const char* route : kRoutes)
        routes.push_back(CStr(route));
    driver.OnRun("list", [&](Wnd& dialog) {
        auto& list = static_cast<ListDlg&>(dialog);
        const UiRect item = list.GetList()->GetItemRect(1);
        driver.DoubleClick(list.GetList(), {item.x + 40, item.y + item.height / 2});
        std::printf("  chosen index %d, text '%s'\n", list.GetSelectedIndex(), list.GetSelectedText().c_str());
    });
    answer = ShowListDlg(CStr("Choose a route"), routes, MsgBoxDlg::kCentreInParent);
    std::printf("  answer %d\n", answer);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out = argc > 1 ? argv[1] : "build/screens";
    const std::string game = argc > 2 ? argv[2] : "build/game";
    if (!uidemo::EnterGameFolder(game, "ui_dialogs_demo.log", {&out}))
        return 2;
    bool saved = false;
    {
        uidemo::UiScreen screen("ui_dialogs_demo");
        if (!screen.Ready()) {
            std::fprintf(stderr, "ui_dialogs_demo: no render device or interface server (see the log)\n");
            return 1;
        }
        tkx::ISoundManager* sound = StartSound();
        std::printf("sound: %s\n", sound ? "on" : "off (no output device)");
        screen.Application().SetSoundManager(sound);
        {
            dlgtest::UiBench ui;
            ui.host.device = screen.Device();
            ui.host.sendTo = &ui.station;
            ui.station.SetGfx(&screen.Drawing());
            ui.station.EnableAnimations(false);
            ui.station.Create(CStr("data\\if\\strings\\uiEditStrings.xml"));
            Driver driver(screen, ui, sound, out);
            RunDialogs(driver);
            saved = driver.Saved();
        }
        screen.Application().SetSoundManager(nullptr);
        if (sound)
            sound->Release();
    }
    tkx::g_Kernel->m_log->Close();
    return saved ? 0 : 1;
}
