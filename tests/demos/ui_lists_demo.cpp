// ui_lists_demo [DIALOG_FILE] [OUT.png] [GAME_FOLDER]
//   (defaults data/if/dialogs/demo_lists.xml, build/screens/ui_lists_demo.png, build/game)
//
// Loads the list widgets' dialog inside the game folder on a render device of its own (a hidden
// 1024 x 768 window) and drives it with mouse and key events through the window station: it
// fills the long list, the two combo boxes and nothing else (the text box lays its caption out
// itself), clicks a list row and turns the wheel over the list until it has scrolled, clicks
// into the edit box and types, chooses a difficulty, chooses a vehicle and opens the vehicle box
// again. It prints every notification and combo box event in the order they were posted or
// sent, then the final state of each widget, and saves the frame, with the edit box's caret
// shown and the vehicle list open over the windows below it, as OUT.png. Headless machines run
// it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/TextBoxWnd.h"
#include "support/ui/UiDoubles.h"
#include "tests/demos/UiScreen.h"

#include <cstdio>
#include <string>

namespace {

const char* const kConvoys[] = {"Dust Runners", "Iron Gulls", "Quarry Rats", "Salt Kings", "Night Haul",
                                "Red Axles", "Bridge Wardens", "Tin Crows"};
const char* const kVehicles[] = {"Mule 4x4 hauler", "Badger pickup", "Ox tanker", "Heron scout", "Bison flatbed",
                                 "Wolf interceptor", "Yak wrecker", "Lynx runabout"};
const char* const kDifficulties[] = {"Road trip", "Veteran", "Iron convoy"};
const char* const kTypeNames[] = {"", "click", "right click", "middle click", "double click", "changed", "changing"};

// The window's name; a part a widget made (never saved with its parent) by its owner and class.
std::string Label(const Wnd* window)
{
    if (!window)
        return "(gone)";
    if (window->GetSaveWithParent() || !window->GetParentWnd())
        return window->GetName().c_str();
    return Label(window->GetParentWnd()) + "." + window->GetClass()->m_name;
}

void PrintLog(WndStation& station, const std::vector<dlgtest::Posted>& log)
{
    int hover = 0;
    for (const dlgtest::Posted& p : log) {
        if (p.type == UE_COMBO_OPENED || p.type == UE_COMBO_CLOSED) {
            std::printf("  event %d %-6s %s\n", p.type, p.type == UE_COMBO_OPENED ? "opened" : "closed",
                        Label(station.GetWindowBySerial(p.i0)).c_str());
        } else if (p.type == UE_WND_EVENT && (p.i2 == WE_MOUSE_ENTER || p.i2 == WE_MOUSE_LEAVE)) {
            ++hover;
        } else if (p.type == UE_WND_EVENT) {
            std::printf("  %-26s -> %-12s %-8s", Label(station.GetWindowBySerial(p.i0)).c_str(),
                        Label(station.GetWindowBySerial(p.i1)).c_str(),
                        p.i2 > 0 && p.i2 <= WE_CHANGING ? kTypeNames[p.i2] : "?");
            const tkx::Range range = p.param.GetType() == tkx::AIPARAM_RANGE ? p.param.AsRange() : tkx::Range {};
            if (p.i2 == WE_CHANGING || (p.i2 == WE_CHANGED && p.param.GetType() == tkx::AIPARAM_RANGE))
                std::printf(" selection %g -> %g", range.minimum, range.maximum);
            else if (p.param.GetType() == tkx::AIPARAM_RANGE)
                std::printf(" at (%g, %g)", range.minimum, range.maximum);
            std::printf("\n");
        }
    }
    std::printf("  (%d mouse enter and leave notifications left out)\n", hover);
}

class Driver {
public:
    Driver(dlgtest::UiBench& ui, Wnd* dialog) : m_ui(ui), m_dialog(dialog) {}

    template <class T> T* Find(const char* name) const { return dynamic_cast<T*>(m_dialog->FindChild(name)); }
    // Presses and releases the left button at the point, then lets the queue run.
    void Click(const CVector2& at)
    {
        Send(dlgtest::MouseEvent(tkx::AE_MOUSE_MOVE, at.x, at.y));
        Send(dlgtest::MouseEvent(tkx::AE_LBUTTON, at.x, at.y, 1));
        Send(dlgtest::MouseEvent(tkx::AE_LBUTTON, at.x, at.y, 0));
    }
    void Wheel(const CVector2& at, int notches) { Send(dlgtest::MouseEvent(tkx::AE_MOUSE_WHEEL, at.x, at.y, notches)); }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            Send(dlgtest::KeyEvent(static_cast<unsigned char>(*c), true));
            Send(dlgtest::KeyEvent(static_cast<unsigned char>(*c), false));
        }
    }
    // The point inside the named child at the offset from its top-left corner.
    CVector2 At(const char* name, float dx, float dy) const
    {
        auto* w = Find<Wnd>(name);
        const UiRect r = w ? w->GetRect() : UiRect();
        return m_dialog->ClientToScreen({r.x + dx, r.y + dy});
    }
    // The centre of the combo box's row of the item.
    CVector2 ComboItem(const char* name, int index) const
    {
        auto* box = Find<ComboBoxWnd>(name);
        const UiRect list = box->GetList()->GetRect();
        const UiRect item = box->GetList()->GetItemRect(index);
        return box->ClientToScreen({list.x + list.width / 3, list.y + item.y + item.height / 2});
    }

private:
    void Send(const tkx::ApplicationEvent& event)
    {
        m_ui.station.OnEvent(event);
        m_ui.host.DeliverPosted();
    }

    dlgtest::UiBench& m_ui;
    Wnd* m_dialog;
};

void Fill(Driver& driver)
{
    if (auto* list = driver.Find<StringsListBoxWnd>("convoys"))
        for (int i = 0; i < 40; ++i) {
            char text[64];
            std::snprintf(text, sizeof text, "%02d  %s", i + 1, kConvoys[i % 8]);
            list->AddString(text);
        }
    if (auto* box = driver.Find<ComboBoxWnd>("vehicle"))
        for (const char* vehicle : kVehicles)
            box->AddString(vehicle);
    if (auto* box = driver.Find<ComboBoxWnd>("difficulty"))
        for (const char* difficulty : kDifficulties)
            box->AddString(difficulty);
}

void Play(Driver& driver)
{
    std::printf("click on the third row of the convoy list, then the wheel: 12 notches down\n");
    driver.Click(driver.At("convoys", 60, 4 + 12 * 2 + 6));
    for (int i = 0; i < 12; ++i)
        driver.Wheel(driver.At("convoys", 60, 100), -1);
    std::printf("click into the edit box and type 'ie @1'\n");
    driver.Click(driver.At("name", 70, 14));
    driver.Type("ie @1");
    std::printf("open the difficulty box and choose the second item\n");
    driver.Click(driver.At("difficulty", 210, 8));
    driver.Click(driver.ComboItem("difficulty", 1));
    std::printf("open the vehicle box, choose the fourth item, open it again\n");
    driver.Click(driver.At("vehicle", 210, 8));
    driver.Click(driver.ComboItem("vehicle", 3));
    driver.Click(driver.At("vehicle", 210, 8));
    // The edit box takes the keyboard again, so that its caret shows.
    if (auto* edit = driver.Find<EditWnd>("name"))
        GetWndStation()->SetFocus(edit);
}

void PrintState(Driver& driver)
{
    if (auto* list = driver.Find<StringsListBoxWnd>("convoys"))
        std::printf("convoys: %d items, selected %d '%s', scrolled to %.0f of %.0f, first row in view %d\n",
                    list->GetCount(), list->GetCurSel(), list->GetString(list->GetCurSel()).c_str(),
                    list->GetScrollPos().y, list->GetVScroll() ? list->GetVScroll()->GetRange() : 0.0f,
                    list->GetFirstVisible());
    if (auto* box = driver.Find<TextBoxWnd>("briefing"))
        std::printf("briefing: %d lines, line colours %08x %08x\n", box->GetCount(), box->GetItemColor(0),
                    box->GetItemColor(box->GetCount() - 1));
    if (auto* edit = driver.Find<EditWnd>("name"))
        std::printf("name: caption '%s', shown '%s', %d characters, caret at %d\n", edit->GetCaption().c_str(),
                    edit->GetShownText().c_str(), edit->GetTextLength(), edit->GetCursorPos());
    for (const char* name : {"difficulty", "vehicle"})
        if (auto* box = driver.Find<ComboBoxWnd>(name))
            std::printf("%s: '%s', selected %d, %s, box %.0f high\n", name, box->GetCaption().c_str(),
                        box->GetCurSel(), box->IsOpen() ? "open" : "closed", box->GetRect().height);
}

}  // namespace

int main(int argc, char** argv)
{
    return uidemo::RunDialogDemo(argc, argv, "ui_lists_demo", "data/if/dialogs/demo_lists.xml",
                                 [](uidemo::UiScreen& screen, dlgtest::UiBench& ui, Wnd& dialog, const std::string& out) {
        ui.host.sendTo = &ui.station;
        ui.host.DeliverPosted();
        ui.host.log.clear();
        Driver driver(ui, &dialog);
        Fill(driver);
        Play(driver);
        std::printf("notifications and combo box events:\n");
        PrintLog(ui.station, ui.host.log);
        PrintState(driver);
        // A frame time in the caret's visible half-second.
        ui.host.frameStart = 1700;
        return screen.Capture(ui.station, out);
    });
}
