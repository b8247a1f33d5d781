// The control page and the key-binding page it holds, from their dialogs, over the game's real
// impulse system with a few bindings of the test's own and a current profile: the lines, the keys
// a slot captures, the rules that settle a captured key, the buttons, the refreshes, the question
// before the page is left, and the mouse settings.
#include "Engine/impulses/GameImpulse.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MiscWindows/BindKeyButton.h"
#include "Game/uiWindows/MiscWindows/BindKeysWnd.h"
#include "Game/uiWindows/MiscWindows/ControlOptionsWnd.h"
#include "GameLogic/Profile.h"
#include "VideoOptionsFixture.h"
#include "platform/input/KeyCodes.h"
#include "support/ProfileGameLogic.h"

#include <chrono>
#include <thread>

namespace videooptionstest {

namespace {

using Keys = tkx::Vector<int>;

// Modifier bits that the tests add to the character in a key code: 'A' is 0x41, so A with the left
// Shift down arrives as 0x2041. The scan code travels separately and names the key itself.
constexpr int kLeftShiftBit = 0x2000, kRightShiftBit = 0x1000, kLeftAltBit = 0x800, kLeftCtrlBit = 0x8000;
constexpr int kLineIcon = 7;

}  // namespace

// A key's way through the fixture has two stages. Deliver passes the slot's events to the page,
// which settles the key and changes the impulse system; DeliverBindingEvents then hands the change
// back to the page, which renews its captions. Tests that look between the stages call them one by
// one, the others use Settle or Capture. The page, the impulse system and the recording interface
// manager are shared state, so each helper that reads the manager's calls also empties its record.
class KeyBindingsTest : public VideoOptionsTest {
protected:
    KeyBindingsTest()
    {
        EXPECT_TRUE(game.InitImpulses());
        impulses = game.GetImpulses();
        profiles.SelectNewProfile("binder");
        // The counts matter to the tests: three combinations for the first gun, one more than a
        // line shows; two for the bar, which can therefore give one up; and a single one for the
        // horn and the journal.
        const std::pair<const char*, const char*> bindings[] = {
            {"KEY_G", "IM_CAR_HORN"},   {"KEY_O", "IM_UI_JOURNAL"}, {"KEY_Y", "IM_UI_BAR"},
            {"KEY_Z", "IM_UI_BAR"},     {"KEY_0", "IM_CAR_FIRE_0"}, {"KEY_9", "IM_CAR_FIRE_0"},
            {"KEY_F", "IM_CAR_FIRE_0"}, {"KEY_W", "IM_FWD"},        {"KEY_F2", "IM_DEBUG_0"}};
        for (const auto& [key, impulse] : bindings)
            impulses->BindKey1(CStr("CS_VEHICLE"), CStr(key), CStr(impulse));
        game.FlushEvents();
        // Set before the page is loaded, so that the icon's name already resolves when the lines
        // are made.
        ui->icons["BindKeysLineBg"] = kLineIcon;
        // The key-binding page has to be loaded before the control page, which looks it up while
        // it is being set up and stays invalid without it.
        bindKeys = LoadWindow<BindKeysWnd>("data/if/dialogs/bind_keys.xml", IW_DLG_BINDKEYS);
        control = LoadWindow<ControlOptionsWnd>("data/if/dialogs/options_control.xml", IW_WND_OPTIONS_CONTROL);
        station.AddChild(control.get());
        // Empties the record of calls made during loading, so that a test finds only what it
        // caused itself.
        ui->Take();
    }

    Wnd& List() const { return *dynamic_cast<Wnd*>(bindKeys->FindChild("lstBindings")); }
    // Finds the button by its order among those of the same impulse. The countdown stands last in
    // the condition, so only matching buttons lower it: for slot 1 the first match compares 1 with
    // 0 and leaves 0, and the second match is returned. With fewer buttons than asked for the
    // result is null.
    BindKeyButton* Slot(int impulse, int slot) const
    {
        for (Object* child = List().GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* button = dynamic_cast<BindKeyButton*>(child); button && button->GetImpulse() == impulse && slot-- == 0)
                return button;
        return nullptr;
    }
    std::string Caption(int impulse, int slot) const
    {
        const BindKeyButton* button = Slot(impulse, slot);
        // A missing slot gives a text that no caption equals, so the comparison fails with a
        // readable message instead of a null access.
        return button ? button->GetCaption().c_str() : "(no slot)";
    }
    // The page hears of the impulse system's changes as the interface manager passes them on.
    void DeliverBindingEvents()
    {
        game.DispatchEvents();
        for (const tkx::ApplicationEvent& event : game.received) {
            if (event.m_type != tkx::AE_KEY_BINDINGS_CHANGED)
                continue;
            UiEventParam param;
            // The parameter only points at the event inside the received list, so the list may be
            // cleared only after the loop has ended.
            param.message = &event;
            bindKeys->OnInterfaceEvent(param, UIE_KEY_BINDINGS_CHANGED);
        }
        game.received.clear();
        game.events.clear();
    }
    // The order is the way of a captured key: the slot's event reaches the page and changes the
    // binding, the impulse system's event reaches the page, and the last delivery carries whatever
    // the refresh itself has posted.
    void Settle()
    {
        Deliver();
        DeliverBindingEvents();
        Deliver();
    }
    // Calls the button's handlers directly with a press (1) and a release (0). On an idle slot the
    // left button starts a capture, while the right one is itself taken as the key.
    static void Press(BindKeyButton& button, bool left = true)
    {
        if (left) {
            button.OnLeftButton(1, {5, 5});
            button.OnLeftButton(0, {5, 5});
        } else {
            button.OnRightButton(1, {5, 5});
            button.OnRightButton(0, {5, 5});
        }
    }
    // The slot clicked and the key pressed and released as a person does it.
    void Capture(int impulse, int slot, int scanCode, int keyCode = 0)
    {
        // The slot must exist, as the pointer is used unchecked. With the default key code of 0 no
        // modifier bit is set, so the scan code alone is captured. The release is sent after the
        // press has settled and must not start or change anything more.
        BindKeyButton& button = *Slot(impulse, slot);
        Press(button);
        Deliver();
        button.OnKey(keyCode, scanCode, true);
        Settle();
        button.OnKey(keyCode, scanCode, false);
        Settle();
    }
    // Gives -1 when no impulse has exactly these keys, which the tests use to see that a binding
    // is gone.
    int Owner(const Keys& keys) const { return impulses->FindImpulseByKeys(keys, 0); }
    // Asks the impulse system and not the page, so combinations that have no slot to show them are
    // counted too.
    int Count(int impulse) const
    {
        tkx::Vector<Keys> bindings;
        impulses->GetBindings(bindings, impulse, 0);
        return int(bindings.size());
    }
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        // Taking the calls empties the record, and those that are not message boxes are dropped
        // here. A second call therefore reports only boxes shown since the first.
        for (const std::string& call : ui->Take())
            if (call.rfind("ShowMsgBox", 0) == 0)
                boxes.push_back(call);
        return boxes;
    }
    bool Enabled(const char* button) const { return dynamic_cast<Wnd*>(bindKeys->FindChild(button))->IsEnabled(); }
    bool SaveEnabled() const { return Enabled("btnSave"); }
    bool DefaultsEnabled() const { return Enabled("btnDefaults"); }

    test::ProfileGameLogic profiles;
    tkx::GameImpulse* impulses = nullptr;
    ref_ptr<BindKeysWnd> bindKeys;
    ref_ptr<ControlOptionsWnd> control;
};

TEST_F(KeyBindingsTest, EveryBindableImpulseHasALineOfItsLastTwoCombinations)
{
    const tkx::Vector<int>& bindable = BindKeysWnd::BindableImpulses();
    ASSERT_EQ(bindable.size(), 36u);
    // Asking for slot 1 proves both slots at once, as it is found only after a first button of the
    // same impulse.
    for (size_t line = 0; line < bindable.size(); ++line)
        ASSERT_NE(Slot(bindable[line], 1), nullptr) << "line " << line;
    // The gun's keys were bound in the order 0, 9, F, and the line keeps the last two in that
    // order.
    EXPECT_EQ(Caption(IM_CAR_FIRE_0, 0), "9") << "the first of three combinations is not shown";
    EXPECT_EQ(Caption(IM_CAR_FIRE_0, 1), "F");
    EXPECT_EQ(Owner({tkx::KEY_0}), IM_CAR_FIRE_0) << "and stays bound";
    EXPECT_EQ(Caption(IM_CAR_HORN, 0), "G");
    EXPECT_EQ(Caption(IM_CAR_HORN, 1), "---");
    int labels = 0, striped = 0;
    for (Object* child = List().GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* window = dynamic_cast<Wnd*>(child);
        // Each condition adds 0 or 1, and a child that is no window adds nothing. With 36 lines,
        // an icon behind every other one makes 18.
        labels += window && window->GetCaption() == "Horn";
        striped += window && window->GetBackTexture() == kLineIcon;
    }
    EXPECT_EQ(labels, 1) << "the horn's label";
    EXPECT_EQ(striped, 18) << "every other line has the icon behind it";
}

TEST_F(KeyBindingsTest, ASlotCapturesKeysCombinationsAndModifiersAlone)
{
    // A modifier alone counts only when released, since at its press a combination may still
    // follow; left and right then give the same general key. In a combination the modifiers come
    // from the key code's bits: the right Shift's bit adds nothing, and with all three held the
    // result has Shift and Alt but no Control.
    struct Case {
        const char* what;
        int scanCode, keyCode;
        bool down;
        Keys captured;
    } cases[] = {
        {"Shift pressed alone", tkx::KEY_LSHIFT, 7, true, {}},
        {"Shift released alone", tkx::KEY_LSHIFT, 7, false, {tkx::KEY_SHIFT}},
        {"right Ctrl released", tkx::KEY_RCONTROL, 5, false, {tkx::KEY_CONTROL}},
        {"right Alt released", tkx::KEY_RALT, 6, false, {tkx::KEY_ALT}},
        {"left Shift+A", tkx::KEY_A, 'A' | kLeftShiftBit, true, {tkx::KEY_A, tkx::KEY_SHIFT}},
        {"right Shift+A", tkx::KEY_A, 'A' | kRightShiftBit, true, {tkx::KEY_A}},
        {"Ctrl+Alt+Shift+A", tkx::KEY_A, 'A' | kLeftShiftBit | kLeftAltBit | kLeftCtrlBit, true,
         {tkx::KEY_A, tkx::KEY_SHIFT, tkx::KEY_ALT}},
    };
    for (const Case& c : cases) {
        // A new button for each case, so that no capture or captured keys carry over from the case
        // before.
        ref_ptr<BindKeyButton> button(new BindKeyButton);
        button->Create(CStr(), 0x40E00, {0, 0, 100, 32}, BindKeyButton::kId);
        station.AddChild(button.get());
        // The same key is sent twice, first to the idle button, which reports it handled but
        // captures nothing, then after the left press that starts the capture.
        EXPECT_TRUE(button->OnKey(c.keyCode, c.scanCode, c.down)) << "handled while idle: " << c.what;
        EXPECT_TRUE(button->GetCaptured().empty()) << c.what;
        button->OnLeftButton(1, {5, 5});
        ASSERT_TRUE(button->IsCapturing()) << c.what;
        EXPECT_TRUE(button->OnKey(c.keyCode, c.scanCode, c.down)) << c.what;
        EXPECT_EQ(button->GetCaptured(), c.captured) << c.what;
        station.RemoveChild(button.get());
    }
}

TEST_F(KeyBindingsTest, AFreeKeyIsBoundAtOnceAndShownThroughTheBindingEvent)
{
    BindKeyButton& slot = *Slot(IM_CAR_HORN, 0);
    Press(slot);
    Deliver();
    slot.OnKey('k', tkx::KEY_K, true);
    Deliver();
    // Only the first stage has run: the impulse system already has the new key, while the page
    // still shows the old one and the slot goes on capturing. The binding event below brings the
    // two together.
    EXPECT_EQ(Owner({tkx::KEY_K}), IM_CAR_HORN);
    EXPECT_EQ(Owner({tkx::KEY_G}), -1) << "the slot's old key went";
    EXPECT_EQ(Caption(IM_CAR_HORN, 0), "G") << "shown only when the impulse system tells";
    EXPECT_TRUE(slot.IsCapturing());
    DeliverBindingEvents();
    Deliver();
    EXPECT_EQ(Caption(IM_CAR_HORN, 0), "K");
    EXPECT_FALSE(slot.IsCapturing()) << "the refresh ended the capture";
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(Boxes().empty());

    // A right click on an idle slot binds the right button.
    Press(*Slot(IM_CAR_HORN, 1), false);
    Settle();
    EXPECT_EQ(Owner({tkx::KEY_RBUTTON}), IM_CAR_HORN);
    EXPECT_EQ(Caption(IM_CAR_HORN, 1), "KEY_RBUTTONMISSING!") << "its name is no string of this table";

    // The steering's keys are shared without a question; the slot's own key changes nothing.
    Capture(IM_CAR_LIGHTS, 0, tkx::KEY_W);
    EXPECT_EQ(Owner({tkx::KEY_W}), IM_CAR_LIGHTS);
    // K is the slot's own key since the capture above, so the page finds it taken by the same
    // impulse and has nothing to ask.
    Capture(IM_CAR_HORN, 0, tkx::KEY_K);
    EXPECT_EQ(Owner({tkx::KEY_K}), IM_CAR_HORN);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(KeyBindingsTest, TakenKeysAreRefusedOrAskedFor)
{
    // The first two cases answer 1 as well, the answer that takes the key in the last one, and
    // still change nothing: those boxes only inform. The taking case has to come last, because the
    // others expect the horn still on G and the bar with both its keys.
    struct Case {
        const char* what;
        int scanCode, answer, owner;
        std::string box;
    } cases[] = {
        {"a debug key", tkx::KEY_F2, 1, IM_DEBUG_0, R"(ShowMsgBox "" "This key is reserved." 1 0)"},
        {"the journal's only key", tkx::KEY_O, 1, IM_UI_JOURNAL,
         R"(ShowMsgBox "" "The key is the only key of "Journal" and stays there." 1 0)"},
        {"one of the bar's keys, declined", tkx::KEY_Y, 2, IM_UI_BAR,
         R"(ShowMsgBox "" "The key is bound to "Bar" already. Bind it here instead?" 2 0)"},
        {"one of the bar's keys, taken", tkx::KEY_Y, 1, IM_CAR_HORN,
         R"(ShowMsgBox "" "The key is bound to "Bar" already. Bind it here instead?" 2 0)"},
    };
    for (const Case& c : cases) {
        ui->msgBoxAnswer = c.answer;
        Capture(IM_CAR_HORN, 0, c.scanCode);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.what;
        EXPECT_EQ(Owner({c.scanCode}), c.owner) << c.what;
        const bool taken = c.owner == IM_CAR_HORN;
        EXPECT_EQ(Owner({tkx::KEY_G}), taken ? -1 : IM_CAR_HORN) << c.what;
        EXPECT_EQ(Caption(IM_CAR_HORN, 0), taken ? "Y" : "G") << c.what;
        // The bar starts with Y and Z, so giving up Y leaves it one key. The journal has O alone,
        // which is why it is not even asked for.
        EXPECT_EQ(Count(IM_UI_BAR), taken ? 1 : 2) << c.what;
        EXPECT_FALSE(Slot(IM_CAR_HORN, 0)->IsCapturing()) << c.what;
        EXPECT_EQ(SaveEnabled(), taken) << c.what;
    }
}

TEST_F(KeyBindingsTest, OneSlotCapturesAtATimeAndTheOthersAreDimmed)
{
    BindKeyButton& first = *Slot(IM_CAR_HORN, 0);
    BindKeyButton& second = *Slot(IM_UI_BAR, 1);
    Press(first);
    Deliver();
    // Pressed while the first slot is still capturing: the capture moves over, and the first slot
    // joins the dimmed ones.
    Press(second);
    Deliver();
    EXPECT_FALSE(first.IsCapturing());
    EXPECT_TRUE(first.IsDimmed());
    EXPECT_TRUE(second.IsCapturing());
    EXPECT_FALSE(second.IsDimmed());

    gfx.fills.clear();
    // The mouse enters the first slot so that the missing highlight can only come from its being
    // dimmed. The second slot is highlighted without any mouse, because it is capturing.
    first.OnMouseEnter();
    first.DrawPane({}, 0);
    EXPECT_TRUE(gfx.fills.empty()) << "a dimmed slot shows no highlight";
    second.DrawPane({}, 0);
    ASSERT_EQ(gfx.fills.size(), 1u);
    EXPECT_EQ(gfx.fills[0].colour, BindKeyButton::kHighlightColor);

    // Z is the key this slot already holds, the bar's second after Y, so the capture ends without
    // a question or a changed binding.
    second.OnKey('z', tkx::KEY_Z, true);
    Settle();
    EXPECT_FALSE(second.IsCapturing());
    EXPECT_FALSE(first.IsDimmed()) << "the capture's end brightens the others";
}

TEST_F(KeyBindingsTest, TheCaptionBlinksAfterItsPeriodOfRealTime)
{
    const test::CVarOverride drawnHere(CVAR(mt_render_in_separate_thread), "no");
    BindKeyButton& slot = *Slot(IM_CAR_HORN, 0);
    Press(slot);
    Deliver();
    slot.DrawText({});
    EXPECT_EQ(slot.GetTextColor(), BindKeyButton::kNormalColor) << "not yet";
    // The blink runs on real time, so the test has to sleep; the 20 ms above the period keep the
    // next draw clear of the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(BindKeyButton::kBlinkPeriod + 20));
    slot.DrawText({});
    EXPECT_EQ(slot.GetTextColor(), BindKeyButton::kBlinkColor);
    // Drawn again at once: if the colour switched with each draw instead of each period, it would
    // be back to normal here.
    slot.DrawText({});
    EXPECT_EQ(slot.GetTextColor(), BindKeyButton::kBlinkColor) << "the next switch waits a period again";
}

TEST_F(KeyBindingsTest, TheButtonsSaveLoadTheDefaultsAndRevert)
{
    EXPECT_FALSE(SaveEnabled());
    EXPECT_TRUE(DefaultsEnabled());
    Capture(IM_CAR_HORN, 0, tkx::KEY_K);
    ASSERT_TRUE(bindKeys->OnEvent(nullptr, BindKeysWnd::kSaveId, WE_CLICK, nullptr));
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(bindKeys->IsChanged());

    // Bound but not saved, so there is something for the revert to undo. It returns to K, saved
    // above, and not to the G that the fixture began with.
    Capture(IM_CAR_HORN, 0, tkx::KEY_HOME);
    bindKeys->OnEvent(nullptr, BindKeysWnd::kRevertId, WE_CLICK, nullptr);
    Settle();
    EXPECT_EQ(Owner({tkx::KEY_K}), IM_CAR_HORN) << "the saved bindings are back";
    EXPECT_EQ(Caption(IM_CAR_HORN, 0), "K") << "the load's event refreshed every line";
    EXPECT_FALSE(SaveEnabled());

    // The button's id alone is not enough; a notification other than the click is left unhandled
    // and loads nothing.
    EXPECT_FALSE(bindKeys->OnEvent(nullptr, BindKeysWnd::kDefaultsId, WE_CHANGED, nullptr));
    bindKeys->OnEvent(nullptr, BindKeysWnd::kDefaultsId, WE_CLICK, nullptr);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_FALSE(DefaultsEnabled());
    EXPECT_TRUE(bindKeys->IsChanged());
    // Taking the control page off the station and adding it again attaches the key-binding page
    // inside it anew, which resets the state of both buttons.
    station.RemoveChild(control.get());
    station.AddChild(control.get());
    EXPECT_FALSE(SaveEnabled()) << "a new attach starts unchanged";
    EXPECT_TRUE(DefaultsEnabled());
}

TEST_F(KeyBindingsTest, AChangeWhileThePageIsAwayShowsAtItsNextAttach)
{
    station.RemoveChild(control.get());
    // The binding is changed behind the page's back. The event that tells of it is delivered but
    // passes the detached page by, so the attach has to read the bindings afresh.
    impulses->UnbindKey1(CStr("CS_VEHICLE"), CStr("KEY_G"), CStr("IM_CAR_HORN"));
    DeliverBindingEvents();
    EXPECT_EQ(Caption(IM_CAR_HORN, 0), "G") << "nothing refreshes while away";
    station.AddChild(control.get());
    EXPECT_EQ(Caption(IM_CAR_HORN, 0), "---");
}

TEST_F(KeyBindingsTest, LeavingWithUnsavedBindingsAsks)
{
    EXPECT_TRUE(control->CanLeave()) << "nothing changed: nothing asked";
    EXPECT_TRUE(Boxes().empty());
    // Answer 3 stays and keeps the unsaved key, 2 leaves and drops it, and 1 leaves and saves it.
    // The order counts: the second case starts with K still bound and unsaved from the first, so
    // the question comes again.
    struct Case {
        int answer;
        bool leaves;
        int hornOfK;
    } cases[] = {{3, false, IM_CAR_HORN}, {2, true, -1}, {1, true, IM_CAR_HORN}};
    for (const Case& c : cases) {
        Capture(IM_CAR_HORN, 0, tkx::KEY_K);
        // Drops the calls recorded during the capture, so that the boxes read below come from
        // leaving alone.
        ui->Take();
        ui->msgBoxAnswer = c.answer;
        EXPECT_EQ(control->CanLeave(), c.leaves) << c.answer;
        EXPECT_EQ(Boxes(), std::vector<std::string>{R"(ShowMsgBox "" "The key bindings were changed. Save them?" 3 0)"})
            << c.answer;
        DeliverBindingEvents();
        EXPECT_EQ(Owner({tkx::KEY_K}), c.hornOfK) << c.answer;
        // After the key was dropped, the slot is given G again, so that capturing K in the next
        // case is a real change.
        if (c.hornOfK == -1)
            Capture(IM_CAR_HORN, 0, tkx::KEY_G);
    }
}

TEST_F(KeyBindingsTest, TheMouseSettingsTakeEffectAndStayInTheProfile)
{
    auto& slider = *dynamic_cast<SliderWnd*>(control->FindChild("sliderMouseSensitivity"));
    EXPECT_EQ(slider.GetMin(), 50);
    EXPECT_EQ(slider.GetMax(), 300);
    // The slider counts in hundredths of the profile's value: 1.0 stands at 100, position 125 is
    // stored as 1.25, and the range of 50 to 300 means 0.5 to 3.0.
    EXPECT_EQ(slider.GetPos(), 100) << "the profile's 1.0";
    slider.SetPos(125);
    Deliver();
    tkx::AIParam value;
    ASSERT_TRUE(ai::GetCurrentProfile()->GetParam(4, value));
    EXPECT_EQ(value.AsFloat(), 1.25f);
    for (const char* name : {"checkMouseFlipY", "checkMouseFlipX"}) {
        auto& check = *dynamic_cast<CheckWnd*>(control->FindChild(name));
        // The box has its new state before the page is told of the click, so that the value stored
        // for it is 1.
        check.SetChecked(true);
        control->OnEvent(&check, check.GetId(), WE_CLICK, nullptr);
    }
    for (int param : {5, 6}) {
        ASSERT_TRUE(ai::GetCurrentProfile()->GetParam(param, value)) << param;
        EXPECT_EQ(value.AsInt(), 1) << param;
    }
}

TEST_F(KeyBindingsTest, WithoutTheKeyBindingPageTheControlPageStaysInvalid)
{
    // Without this entry the second control page, loaded below under a number of its own, finds no
    // key-binding page.
    ui->windows.erase(IW_DLG_BINDKEYS);
    // The log already holds the lines of the fixture's start, so only those added after this count
    // are compared.
    const size_t before = log.texts().size();
    ref_ptr<ControlOptionsWnd> page = LoadWindow<ControlOptionsWnd>("data/if/dialogs/options_control.xml", 99);
    EXPECT_FALSE(page->HasStateFlag(Wnd::kStateValid));
    const std::vector<std::string> texts = log.texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + before, texts.end()),
              std::vector<std::string>{"ControlOptionsWnd: error - fail to init because of a bad resource"});
    // With no key-binding page there is nothing to ask about, so the page must not hold the player
    // back.
    EXPECT_TRUE(page->CanLeave());
    EXPECT_TRUE(page->OnEvent(nullptr, ControlOptionsWnd::kFlipYId, WE_CLICK, nullptr)) << "handled, doing nothing";
}

}  // namespace videooptionstest
