// ui_misc_demo [DIALOG_FILE] [OUT.png] [GAME_FOLDER]
//   (defaults data/if/dialogs/demo_misc.xml, build/screens/ui_misc_demo.png, build/game)
//
// Loads the small widgets' dialog inside the game folder on a render device of its own (a hidden
// 1024 x 768 window) with the game's string table. It drags the volume slider with the mouse
// through the window station, sets the four progress bars, gives both tab controls their pages
// (the windows under the dialog's page holders, the image tabs with texgen's tab pictures),
// turns the text tabs with the Tab key and clicks the third image tab. It then opens a menu of
// three levels in the "menuBar" window with a press and, while the menu runs modally, moves the
// mouse over "Options" and "Video" and saves the frame with the open columns as OUT.png, before
// choosing "Shadows" with a press and release. It prints the notifications in the order they
// were sent or posted, each widget's state and the application event the menu posted. Headless
// machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/MenuWnd.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Engine/ui/TabWnd.h"
#include "Engine/ui/WndServices.h"
#include "support/ui/UiDoubles.h"
#include "tests/demos/UiScreen.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kKeyTab = 3;
// The application events the menu's leaves post.
constexpr int kNewRace = 7001, kQuit = 7002, kSound = 7101, kShadows = 7102, kResolution = 7103, kControls = 7104,
              kHelp = 7201;
const char* const kTypeNames[] = {"", "click", "right click", "middle click", "double click", "changed", "changing"};

template <class T> T* Child(Wnd& parent, const char* name) { return dynamic_cast<T*>(parent.FindChild(name)); }

int Mouse(WndStation& station, int type, const CVector2& at, int pressed = 0)
{
    return station.OnEvent(dlgtest::MouseEvent(type, at.x, at.y, pressed));
}

// The point at the fraction t along the slider's track, in root coordinates.
CVector2 OnTrack(const SliderWnd& slider, float t)
{
    const UiRect r = slider.GetRect();
    const float x = slider.GetThumbWidth() / 2 + t * (r.width - slider.GetThumbWidth());
    return slider.GetParentWnd()->ClientToScreen({r.x + x, r.y + r.height / 2});
}

// The centre of the menu item in root coordinates.
CVector2 OnItem(const MenuWnd& menu, const MenuItem& item)
{
    return menu.ClientToScreen({item.x + item.width / 2, item.y + item.height / 2});
}

// Hands the queued notifications to their windows, as the application's loop does, printing
// each but the mouse's comings and goings; the toolkit's other events are dropped.
void DeliverQueued(WndStation& station, dlgtest::HostDouble& host)
{
    while (!host.queue.empty()) {
        const dlgtest::Posted p = host.queue.front();
        host.queue.pop_front();
        Wnd* sender = station.GetWindowBySerial(p.i0);
        Wnd* target = station.GetWindowBySerial(p.i1);
        if (p.type != UE_WND_EVENT || !sender || !target)
            continue;
        if (p.i2 == WE_MOUSE_ENTER || p.i2 == WE_MOUSE_LEAVE)
            continue;
        std::printf("  %-10s -> %-10s %-8s", sender->GetName().c_str(), target->GetName().c_str(),
                    p.i2 > 0 && p.i2 <= WE_CHANGING ? kTypeNames[p.i2] : "?");
        if (p.param.GetType() == tkx::AIPARAM_ID_LIST) {
            const tkx::AIParam::NumList change = p.param.AsNumList();
            if (change.size() == 3)
                std::printf(" [old %d, new %d, reason %d]", change[0], change[1], change[2]);
        }
        std::printf("\n");
        target->OnEvent(sender, sender->GetId(), p.i2, &p.param);
    }
}

void SetBar(Wnd& parent, const char* name, float maximum, float position)
{
    if (auto* bar = Child<ProgressBarWnd>(parent, name)) {
        bar->SetMax(maximum);
        bar->SetPos(position);
        std::printf("%-10s orientation %d, %d steps, %.2f of %.0f: fill %.1f units, %d steps filled, text '%s'\n",
                    name, bar->GetOrientation(), bar->GetNumOfSteps(), bar->GetPos(), bar->GetMax(),
                    bar->GetFillLength(), bar->GetFilledSteps(), bar->GetText().c_str());
    }
}

// Moves the holder's windows into the tab control as its pages, each centred.
void AddPages(Wnd& holder, TabWnd& tabs, const char* const (&captions)[3], const char* const (&images)[3])
{
    for (int i = 0; i < 3; ++i) {
        ref_ptr<Wnd> page(dynamic_cast<Wnd*>(holder.GetFirstChild()));
        if (!page)
            return;
        holder.DetachChild(page.get());
        const CStr on = images[i] ? CStr("data\\if\\frames\\") + images[i] + "_on.dds" : CStr();
        const CStr off = images[i] ? CStr("data\\if\\frames\\") + images[i] + "_off.dds" : CStr();
        int image = LoadUiTexture(on, 4), imageOther = LoadUiTexture(off, 4);
        TabInfo info(captions[i], page->GetCaption(), image, imageOther, i);
        info.centerX = info.centerY = true;
        tabs.AddPage(page.get(), info);
        // The tab buttons took their own references.
        ReleaseUiTexture(image);
        ReleaseUiTexture(imageOther);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return uidemo::RunDialogDemo(argc, argv, "ui_misc_demo", "data/if/dialogs/demo_misc.xml",
                                 [](uidemo::UiScreen& screen, dlgtest::UiBench& ui, Wnd& dialog, const std::string& out) {
        if (!ui.station.Create(CVAR(ui_pathToResource).GetS()))
            std::printf("no string table: the menu has no captions\n");

        // The slider: a press at 72 % of the track, a drag to 40 %, the release there.
        if (auto* slider = Child<SliderWnd>(dialog, "volume")) {
            slider->SetRange(0, 100);
            Mouse(ui.station, tkx::AE_LBUTTON, OnTrack(*slider, 0.72f), 1);
            Mouse(ui.station, tkx::AE_MOUSE_MOVE, OnTrack(*slider, 0.4f));
            Mouse(ui.station, tkx::AE_LBUTTON, OnTrack(*slider, 0.4f), 0);
            std::printf("volume slider [%d, %d] at %d\n", slider->GetMin(), slider->GetMax(), slider->GetPos());
        }
        std::printf("slider notifications:\n");
        DeliverQueued(ui.station, ui.host);

        SetBar(dialog, "fromLeft", 10, 6.5f);
        SetBar(dialog, "fromRight", 10, 2.5f);
        SetBar(dialog, "fromTop", 100, 62.5f);
        SetBar(dialog, "fromBottom", 100, 62.5f);

        auto* textTabs = Child<TabWnd>(dialog, "textTabs");
        auto* imageTabs = Child<TabWnd>(dialog, "imageTabs");
        Wnd* textPages = Child<Wnd>(dialog, "textPages");
        Wnd* imagePages = Child<Wnd>(dialog, "imagePages");
        if (textTabs && imageTabs && textPages && imagePages) {
            const char* const textCaptions[3] = {"Driving", "Sound", "Video"};
            const char* const noImages[3] = {nullptr, nullptr, nullptr};
            if (Wnd* sound = Child<Wnd>(*textPages, "sound"))
                SetBar(*sound, "loudness", 100, 70);
            AddPages(*textPages, *textTabs, textCaptions, noImages);
            imageTabs->SetStyle(TabStyle(64, 32, 6, TabStyle::FROM_LEFT));
            const char* const imageCaptions[3] = {"Map", "Truck", "Guns"};
            const char* const images[3] = {"tab_map", "tab_car", "tab_gun"};
            AddPages(*imagePages, *imageTabs, imageCaptions, images);
            std::printf("tab notifications while the pages were added:\n");
            DeliverQueued(ui.station, ui.host);

            ui.station.SetFocus(textTabs);
            ui.station.OnEvent(dlgtest::KeyEvent(kKeyTab, true));
            ui.station.OnEvent(dlgtest::KeyEvent(kKeyTab, false));
            if (GlyphButton* tab = imageTabs->GetTabButton(2)) {
                const UiRect r = tab->GetRect();
                const CVector2 centre = imageTabs->ClientToScreen({r.x + r.width / 2, r.y + r.height / 2});
                Mouse(ui.station, tkx::AE_MOUSE_MOVE, centre);
                Mouse(ui.station, tkx::AE_LBUTTON, centre, 1);
                Mouse(ui.station, tkx::AE_LBUTTON, centre, 0);
            }
            std::printf("Tab on the text tabs, a click on the third image tab:\n");
            DeliverQueued(ui.station, ui.host);
            for (const TabWnd* tabs : {textTabs, imageTabs}) {
                const TabPage* page = tabs->GetPage(tabs->GetCurrentTab());
                std::printf("%-10s %d pages, tab bar %.0f high, current %d '%s'\n", tabs->GetName().c_str(),
                            tabs->GetPageCount(), tabs->GetTabBarHeight(), tabs->GetCurrentTab(),
                            page ? page->GetWindowPointer()->GetName().c_str() : "");
            }
        }

        // The menu: Game > {New race, Quit}; Options > {Sound, Video > {Shadows, Resolution},
        // Controls}; Help.
        static MenuItem resolution("menuResolution", kResolution, nullptr, nullptr);
        static MenuItem shadows("menuShadows", kShadows, nullptr, &resolution);
        static MenuItem controls("menuControls", kControls, nullptr, nullptr);
        static MenuItem video("menuVideo", 0, &shadows, &controls);
        static MenuItem sound("menuSound", kSound, nullptr, &video);
        static MenuItem help("menuHelp", kHelp, nullptr, nullptr);
        static MenuItem options("menuOptions", 0, &sound, &help);
        static MenuItem quit("menuQuit", kQuit, nullptr, nullptr);
        static MenuItem newRace("menuNewRace", kNewRace, nullptr, &quit);
        static MenuItem game("menuGame", 0, &newRace, &options);
        Wnd* bar = Child<Wnd>(dialog, "menuBar");
        if (!bar)
            return false;
        auto* menu = new MenuWnd;
        bar->AddChild(menu);
        menu->SetItems(&game);
        bool saved = false;
        ui.host.nestedRun = [&] {
            const CVector2 opening = OnItem(*menu, game);
            Mouse(ui.station, tkx::AE_LBUTTON, opening, 0);
            Mouse(ui.station, tkx::AE_MOUSE_MOVE, OnItem(*menu, options));
            Mouse(ui.station, tkx::AE_MOUSE_MOVE, OnItem(*menu, video));
            const MenuItem* hovered = menu->GetHoveredItem();
            std::printf("menu open: %d columns, hovering '%s', window %.0f x %.0f\n", int(menu->GetColumns().size()),
                        hovered ? hovered->text.c_str() : "", menu->GetRect().width, menu->GetRect().height);
            saved = screen.Capture(ui.station, out);
            Mouse(ui.station, tkx::AE_MOUSE_MOVE, OnItem(*menu, shadows));
            Mouse(ui.station, tkx::AE_LBUTTON, OnItem(*menu, shadows), 1);
            Mouse(ui.station, tkx::AE_LBUTTON, OnItem(*menu, shadows), 0);
        };
        Mouse(ui.station, tkx::AE_MOUSE_MOVE, OnItem(*menu, game));
        Mouse(ui.station, tkx::AE_LBUTTON, OnItem(*menu, game), 1);
        ui.host.nestedRun = nullptr;
        std::printf("menu closed (modal %d); it posted:\n", ui.station.IsModal(menu));
        for (const dlgtest::Posted& p : ui.host.queue)
            if (p.type >= kNewRace)
                std::printf("  application event %d ('Shadows' is %d)\n", p.type, kShadows);
        ui.host.queue.clear();
        return saved;
    });
}
