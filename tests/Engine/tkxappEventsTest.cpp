// The application event queue, the global keys and the input polling.
#include "ApplicationDoubles.h"

#include "Core/console/IConsole.h"
#include "platform/input/KeyCodes.h"

namespace apptest {
namespace {

using namespace tkx;

// The tests drive an application double and check its event queue, input focus, global keys, input
// polling and activation. Key() hands a key event straight to the application's OnEvent, while
// PostEvent only queues, so queued events reach the double's records of received events after
// DispatchEvents. The platform side is played by doubles for the device and the input, which the
// tests set up beforehand and read afterwards. Key() acts on the application made last, so a test
// that makes a second one sends its later keys there.
constexpr uint16_t kAltEnter = KEYWORD_LALT | 4;

class ApplicationEvents : public ApplicationTest {
protected:
    // Builds a key event and delivers it without the queue, so its direct effects are visible on
    // return. The key word goes into the first short and the scan code into byte 3, which lies
    // outside that short, so neither write disturbs the other.
    void Key(uint16_t keyWord, int scanCode, bool down)
    {
        ApplicationEvent event;
        event.m_type = down ? AE_KEY_DOWN : AE_KEY_UP;
        event.m_payload.s[0] = static_cast<int16_t>(keyWord);
        event.m_payload.b[3] = static_cast<uint8_t>(scanCode);
        app->OnEvent(event);
    }
};

// The queue takes 4999 events; the next one is logged and dropped, and those already waiting keep
// their order.
TEST_F(ApplicationEvents, QueueHoldsAtMost4999Events)
{
    TestApplication& application = Make();
    const size_t mark = testlog::Mark();
    for (int i = 0; i < 4999; ++i)
        application.PostEvent(AE_GAME_FIRST + i);
    EXPECT_EQ(testlog::Since(mark).find("application queue is overflown"), std::string::npos);
    // This type is distinct from the queued ones, which end at AE_GAME_FIRST + 4998, so the checks
    // on the first and last dispatched events would show it if it had replaced either.
    application.PostEvent(AE_GAME_FIRST + 5000);
    EXPECT_NE(testlog::Since(mark).find("application queue is overflown"), std::string::npos);
    EXPECT_EQ(application.QueuedEventCount(), 4999);

    application.DispatchEvents();
    ASSERT_EQ(application.events.size(), 4999u);
    EXPECT_EQ(application.events.front(), AE_GAME_FIRST);
    EXPECT_EQ(application.events.back(), AE_GAME_FIRST + 4998);
    // The ring wraps: a second round goes through the same slots.
    for (int i = 0; i < 10; ++i)
        application.PostEvent(AE_GAME_FIRST + i);
    application.FlushEvents();
    EXPECT_EQ(application.QueuedEventCount(), 0);
}

// An event's object lives while the event waits and while a receiver keeps it: the queue lets
// go of it when it drops the event, dispatches it or is flushed.
TEST_F(ApplicationEvents, AnEventsObjectGoesWithTheEvent)
{
    struct Tracked : ApplicationEventObject {};
    TestApplication& application = Make();
    // Weak pointers watch the objects without owning them: expired() turns true as soon as the
    // last shared owner is gone.
    std::weak_ptr<const ApplicationEventObject> dispatched, flushed, dropped;
    {
        auto object = std::make_shared<const Tracked>();
        dispatched = object;
        application.PostObjectEvent(AE_GAME_FIRST, std::move(object));
    }
    // The local pointer was moved from and has left its scope, so the waiting event alone keeps
    // the object alive.
    EXPECT_FALSE(dispatched.expired());
    application.DispatchEvents();
    // The double keeps what it received; once it lets go, nothing else holds the object.
    ASSERT_EQ(application.received.size(), 1u);
    // lock() makes a temporary owner that dies with this statement, so it does not affect the
    // expiry check after the clear.
    EXPECT_EQ(application.received[0].m_object, dispatched.lock());
    application.received.clear();
    EXPECT_TRUE(dispatched.expired());
    {
        auto object = std::make_shared<const Tracked>();
        flushed = object;
        application.PostObjectEvent(AE_GAME_FIRST, std::move(object));
    }
    application.FlushEvents();
    EXPECT_TRUE(flushed.expired());

    // Fills the queue to its limit, so the object event that follows has no slot.
    for (int i = 0; i < 4999; ++i)
        application.PostEvent(AE_GAME_FIRST + i);
    // Taken after the filling, so an overflow message found from here on belongs to the object
    // event.
    const size_t mark = testlog::Mark();
    {
        auto object = std::make_shared<const Tracked>();
        dropped = object;
        application.PostObjectEvent(AE_GAME_FIRST, std::move(object));
    }
    EXPECT_NE(testlog::Since(mark).find("application queue is overflown"), std::string::npos);
    EXPECT_TRUE(dropped.expired());
}

// One DispatchEvents call goes on until the queue is empty, including events that listeners add on
// the way. The key-down is in the application's record even though another listener has the focus.
TEST_F(ApplicationEvents, EventsPostedDuringDispatchAreDispatchedInTheSameCall)
{
    TestApplication& application = Make();
    application.PostEvent(AE_GAME_FIRST + 1, 7, 8, 9, 10, CStr("text"));
    application.DispatchEvents();
    application.events.clear();

    struct Reposter : IEventListener {
        TestApplication* application;
        int OnEvent(const ApplicationEvent& event) override
        {
            // Reacts to the key-down only. The event posted here has another type, so it can't set
            // off a further post and keep the dispatch running.
            if (event.m_type == AE_KEY_DOWN)
                application->PostEvent(AE_GAME_FIRST + 2);
            return 1;
        }
    } reposter;
    reposter.application = &application;
    // The change of focus is itself recorded, which is why AE_FOCUS_LOST heads the expected list.
    application.SetInputFocus(&reposter);
    application.PostEvent(AE_KEY_DOWN);
    application.DispatchEvents();
    EXPECT_EQ(application.events, (std::vector<int>{AE_FOCUS_LOST, AE_KEY_DOWN, AE_GAME_FIRST + 2}));
    // The reposter is a local object, so the focus goes back before it is destroyed and the
    // application keeps no pointer to it.
    application.SetInputFocus(&application);
}

// On gaining the focus a listener is told who had it before, on losing it who gets it next; here
// both are the application. The events arrive inside SetInputFocus, as nothing is dispatched in
// this test.
TEST_F(ApplicationEvents, FocusEventsCarryTheOtherListener)
{
    struct Recorder : IEventListener {
        std::vector<std::pair<int, IEventListener*>> seen;
        int OnEvent(const ApplicationEvent& event) override
        {
            seen.emplace_back(event.m_type, event.m_listener);
            return 0;
        }
    } recorder;
    TestApplication& application = Make();
    application.SetInputFocus(&recorder);
    application.SetInputFocus(&application);
    ASSERT_EQ(recorder.seen.size(), 2u);
    // The casts give both pairs the same pointer type as the recorded ones, so that they can be
    // compared.
    EXPECT_EQ(recorder.seen[0], std::make_pair(int(AE_FOCUS_GAINED), static_cast<IEventListener*>(&application)));
    EXPECT_EQ(recorder.seen[1], std::make_pair(int(AE_FOCUS_LOST), static_cast<IEventListener*>(&application)));
}

// F11 starts a capture and requests a screenshot only while debugMode is on; KEY_SYSRQ requests a
// screenshot without it.
TEST_F(ApplicationEvents, ScreenshotAndCaptureKeys)
{
    TestApplication& application = Started();
    const auto pressF11 = [&] {
        Key(19, KEY_F11, true);
        Key(19, KEY_F11, false);
    };
    pressF11();
    EXPECT_FALSE(application.IsCapturing());
    EXPECT_FALSE(application.IsScreenshotRequested());
    CVAR(debugMode).SetBool(true, true);
    // Held, the key repeats: the capture toggles once per press.
    Key(19, KEY_F11, true);
    // A second key-down with no release between them. If it toggled as well, the capture would be
    // off again at the check below.
    Key(19, KEY_F11, true);
    EXPECT_TRUE(application.IsCapturing());
    EXPECT_TRUE(application.IsScreenshotRequested());
    // Shift is now part of the key word, yet this must still count as the release of F11.
    Key(KEYWORD_LSHIFT | 19, KEY_F11, false);
    CVAR(debugMode).SetBool(false, true);
    // debugMode is off again, but the capture started earlier has to be over after this press.
    pressF11();
    EXPECT_FALSE(application.IsCapturing());

    // A fresh application has no screenshot request left over from the F11 presses, so the one
    // checked below comes from this key.
    TestApplication& other = Make();
    Key(254, KEY_SYSRQ, true);
    EXPECT_TRUE(other.IsScreenshotRequested());
}

TEST_F(ApplicationEvents, AltEnterSwitchesOncePerPress)
{
    TestApplication& application = Started("r_desiredWidth=\"800\" r_desiredHeight=\"600\"");
    std::vector<DeviceDouble::Switch>& switches = application.device->switches;
    // Drops whatever start-up recorded, so the counts below cover the key presses alone.
    switches.clear();
    const auto pressAltEnter = [&](bool down) {
        Key(kAltEnter, KEY_RETURN, down);
        // Carries out whatever the key has queued before the switches are checked.
        application.DispatchEvents();
    };
    pressAltEnter(true);
    EXPECT_TRUE(switches.empty());  // g_altEnterAllow is off by default

    CVAR(g_altEnterAllow).SetBool(true, true);
    // The refused press above was never released, yet this one switches: a press that is not
    // allowed does not count as held. The repeat after it adds nothing, which leaves one switch.
    pressAltEnter(true);
    pressAltEnter(true);
    ASSERT_EQ(switches.size(), 1u);
    // The size comes from the desired width and height in the configuration passed at start.
    EXPECT_EQ(switches[0].width, 800);
    EXPECT_EQ(switches[0].height, 600);
    EXPECT_EQ(switches[0].fullscreen, 1);
    // The release arms the chord again, and the next press goes back from fullscreen to windowed.
    pressAltEnter(false);
    pressAltEnter(true);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[1].fullscreen, 0);
}

// Two key-downs in a row toggle once; a second toggle needs a release first.
TEST_F(ApplicationEvents, ControlShiftTogglesTheLanguageOncePerPress)
{
    TestApplication& application = Started();
    const uint16_t chord = KEYWORD_LCONTROL | KEYWORD_LSHIFT | 5;
    Key(chord, KEY_LSHIFT, true);
    Key(chord, KEY_LSHIFT, true);
    EXPECT_EQ(application.input->languageToggles, 1);
    // The release of Shift comes with a key word that no longer has the Shift flag, so it must be
    // recognised without the full chord.
    Key(KEYWORD_LCONTROL | 5, KEY_LSHIFT, false);
    Key(chord, KEY_LSHIFT, true);
    EXPECT_EQ(application.input->languageToggles, 2);
}

// Without "-con" the key leaves the focus alone. With it, the key opens the console and gives it
// the focus, and the next press closes it and gives the focus back.
TEST_F(ApplicationEvents, ConsoleKeyNeedsTheConsoleSwitch)
{
    TestApplication& plain = Started();
    Key('`', KEY_GRAVE, true);
    EXPECT_EQ(plain.GetInputFocus(), static_cast<IEventListener*>(&plain));

    TestApplication& withConsole = Started("", "-con");
    IConsole* console = g_Kernel->GetEngineCfg()->GetConsole();
    Key('`', KEY_GRAVE, true);
    EXPECT_EQ(withConsole.GetInputFocus(), static_cast<IEventListener*>(console));
    EXPECT_TRUE(console->IsOpen());
    // No release was sent in between: unlike F11 and Alt+Enter, the console key acts on every
    // key-down.
    Key('`', KEY_GRAVE, true);
    EXPECT_EQ(withConsole.GetInputFocus(), static_cast<IEventListener*>(&withConsole));
    EXPECT_FALSE(console->IsOpen());
}

// One poll turns the state of the input double into queued events in a fixed order: keys, mouse
// movement, mouse buttons, wheel, joystick buttons. A second and a third poll show that buttons
// are compared with their previous state.
TEST_F(ApplicationEvents, PollInputTurnsDeviceInputIntoEvents)
{
    TestApplication& application = Started();
    application.SetSystemCursor(false);
    InputDouble& input = *application.input;
    // Removes events left from start-up, so the queue holds only what the polls add.
    application.FlushEvents();
    // The key word is 0 here and 4 in the resulting event, so the polling fills it in for this
    // key. The scan code is passed on unchanged, and receivers can still tell the two Enter keys
    // apart.
    input.keys.push_back({0, KEY_NUMPADENTER, 1});
    input.dx = 5;
    input.dy = -200;
    // Bit 1 is the right button, so AE_RBUTTON is expected and no event for another button.
    input.buttons = 2;
    input.keyStates[KEY_RCONTROL] = 0x80;
    input.wheel = -250;
    // Bits 0 and 2 are set: two events, AE_JOY_BUTTON_0 and AE_JOY_BUTTON_0 + 2, and none for the
    // clear bit 1.
    input.joystick = 0x5;
    application.PollInput();
    application.received.clear();
    application.DispatchEvents();

    std::vector<int> types;
    for (const ApplicationEvent& event : application.received)
        types.push_back(event.m_type);
    // Fatal on a mismatch, because the checks below index into the six received events.
    ASSERT_EQ(types, (std::vector<int>{AE_KEY_DOWN, AE_MOUSE_MOVE, AE_RBUTTON, AE_MOUSE_WHEEL, AE_JOY_BUTTON_0,
                                       AE_JOY_BUTTON_0 + 2}));
    const auto& key = application.received[0];
    EXPECT_EQ(key.m_payload.s[0], 4);  // the keypad's Enter reads as Enter
    EXPECT_EQ(key.m_payload.b[3], KEY_NUMPADENTER);
    EXPECT_DOUBLE_EQ(key.m_time, 1.5);
    const auto& move = application.received[1].m_payload.s;
    // The first two values are the position, the last two the movement. The movement of -200 is
    // passed on whole, while the y position reads 0.
    EXPECT_EQ((std::vector<int>{move[0], move[1], move[2], move[3]}), (std::vector<int>{105, 0, 5, -200}));
    const auto& click = application.received[2].m_payload.s;
    EXPECT_EQ((std::vector<int>{click[0], click[1], click[2], click[3]}), (std::vector<int>{105, 0, 1, 1}));
    EXPECT_EQ(application.received[3].m_payload.s[2], -2);  // toward zero
    EXPECT_EQ(application.received[4].m_payload.s[0], 1);

    // Unchanged buttons make no events; released ones do.
    input.dx = input.dy = input.wheel = 0;
    application.PollInput();
    EXPECT_EQ(application.QueuedEventCount(), 0);
    input.buttons = 0;
    // Going from 0x5 to 0x1 releases bit 2 and keeps bit 0 held. With the right button's release
    // that makes two events.
    input.joystick = 0x1;
    application.PollInput();
    EXPECT_EQ(application.QueuedEventCount(), 2);
}

TEST_F(ApplicationEvents, ActivationTellsBothDevices)
{
    TestApplication& application = Started();
    application.SendEvent(AE_ACTIVATE, 0);
    CVAR(r_renderWhenInactive).SetInt(1, true);
    // The application is already inactive, but both devices are told again. This is how the render
    // device learns of the changed r_renderWhenInactive, while the input device gets another 0.
    application.SendEvent(AE_ACTIVATE, 0);
    // The render device learns whether it draws: active, or drawing while inactive.
    EXPECT_EQ(application.device->appActive, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(application.input->activeCalls, (std::vector<int>{1, 0, 0}));
}

}  // namespace
}  // namespace apptest
