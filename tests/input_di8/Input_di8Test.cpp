/*
 * Drives a started input device through its public interface with synthetic key, mouse and
 * controller input, and checks what it reports back. Keyboard input goes in through the fixture's
 * Key and Tap, lands in the device's event queue and comes out through TakeEvents or CharacterOf.
 * Mouse motion, the wheel and controller state are read as levels after Advance has run Update.
 * Time is the fixture's clock, which starts at 1000 ms for each fixture test and moves only in
 * Advance, so event times can be compared exactly. Tests that change something Init looks at call
 * Stop first and Start afterwards, because SetUp has already initialised a device.
 */
#include "platform/input/KeyCodes.h"
#include "input_di8/IInput.h"
#include "InputDeviceFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using test::InputDeviceTest;
using test::KeyRecord;
using test::LogSince;
using test::ScopedSetting;

namespace {

// The argument order differs from KeyRecord's fields, where the key word comes first. Records are
// compared whole, so a plain character such as 'w' also demands that no modifier flag is set in
// the word.
KeyRecord Press(int scanCode, double time, uint16_t keyWord)
{
    return KeyRecord{keyWord, scanCode, 1, time};
}

KeyRecord Release(int scanCode, double time, uint16_t keyWord)
{
    return KeyRecord{keyWord, scanCode, 0, time};
}

}  // namespace

// The interval in force here is 200 ms. Repeats carry the time at which they fell due, not the
// time of the Update that produced them.
TEST_F(InputDeviceTest, HeldKeyRepeatsEveryIntervalUntilReleased)
{
    Key(tkx::KEY_W, true);
    // The clock stands at 1199, one millisecond short of the first repeat, so the original press
    // is the sole event.
    Advance(199);
    EXPECT_EQ(TakeEvents(), std::vector<KeyRecord>{Press(tkx::KEY_W, 1000, 'w')});
    Advance(1);
    // One Update from 1200 to 1650 has to catch up on two repeats, 1400 and 1600. The next would
    // be due at 1800, after the release at 1650.
    Advance(450);
    EXPECT_EQ(TakeEvents(), (std::vector<KeyRecord>{Press(tkx::KEY_W, 1200, 'w'), Press(tkx::KEY_W, 1400, 'w'),
                                                    Press(tkx::KEY_W, 1600, 'w')}));
    Key(tkx::KEY_W, false);
    Advance(1000);
    EXPECT_EQ(TakeEvents(), std::vector<KeyRecord>{Release(tkx::KEY_W, 1650, 'w')});
}

// A single key repeats at a time, the one pressed last. Releasing it does not hand the repeat back
// to a key that is still down.
TEST_F(InputDeviceTest, RepeatMovesToTheNewKeyAndStopsWithItsRelease)
{
    Key(tkx::KEY_A, true);
    Advance(250);
    Key(tkx::KEY_S, true);
    // The interval restarts with the new key: S goes down at 1250 and repeats at 1450, while A's
    // next repeat, due at 1400, never comes.
    Advance(200);
    Key(tkx::KEY_S, false);
    Advance(1000);
    EXPECT_EQ(TakeEvents(), (std::vector<KeyRecord>{Press(tkx::KEY_A, 1000, 'a'), Press(tkx::KEY_A, 1200, 'a'),
                                                    Press(tkx::KEY_S, 1250, 's'), Press(tkx::KEY_S, 1450, 's'),
                                                    Release(tkx::KEY_S, 1450, 's')}));
    // A is silent after S is released, yet it still counts as held.
    EXPECT_EQ(device->GetKeyState(tkx::KEY_A), 0x80);
}

TEST_F(InputDeviceTest, RepeatFollowsTheStoredInterval)
{
    struct Case {
        int requested, stored;
    };
    // Requests are clamped to 100 to 1000 ms, and the call returns the value that was kept: 50
    // gives 100, 5000 gives 1000, and 300 stays.
    for (const Case& c : {Case{50, 100}, Case{5000, 1000}, Case{300, 300}}) {
        EXPECT_EQ(device->SetKeyRepeatDelay(c.requested), c.stored);
        Key(tkx::KEY_Q, true);
        // The clock runs on from case to case, so the expected repeat is measured from this press.
        const double pressedAt = s_now;
        Advance(c.stored);
        Key(tkx::KEY_Q, false);
        const std::vector<KeyRecord> events = TakeEvents();
        // Advancing by exactly one interval yields press, repeat and release. A repeat is
        // therefore due at the interval itself, not just after it.
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[1], Press(tkx::KEY_Q, pressedAt + c.stored, 'q'));
    }
}

// A reset empties the queue and forgets which keys are down, so keys still held are reported as
// new presses later on.
TEST_F(InputDeviceTest, ResetKeyboardDropsEventsAndHeldKeysArriveAgain)
{
    Key(tkx::KEY_S, true);
    Key(tkx::KEY_A, true);
    EXPECT_EQ(device->ResetKeyboard(), 0);
    uint16_t word;
    int scan, pressed;
    double time;
    EXPECT_FALSE(device->GetLastKbdEvent(word, scan, pressed, time, false));

    Advance(10);
    Key(tkx::KEY_D, true);
    // A precedes S although S was pressed first, so the renewed presses do not keep the original
    // order. They bear the time 1010, not 1000.
    EXPECT_EQ(TakeEvents(), (std::vector<KeyRecord>{Press(tkx::KEY_A, 1010, 'a'), Press(tkx::KEY_S, 1010, 's'),
                                                    Press(tkx::KEY_D, 1010, 'd')}));
    // D, pressed last, owns the repeat; the keys that arrived again do not repeat beside it.
    Advance(200);
    EXPECT_EQ(TakeEvents(), std::vector<KeyRecord>{Press(tkx::KEY_D, 1210, 'd')});
}

// A full queue refuses new events and keeps the old ones.
TEST_F(InputDeviceTest, RingHoldsAtMost4095Events)
{
    // 2100 taps make 4200 events, 105 more than fit. Had the oldest been dropped, the queue would
    // now begin with a release, since presses sit at even positions; the check for a press below
    // tells the two apart.
    for (int i = 0; i < 2100; ++i)
        Tap(tkx::KEY_E);
    uint16_t word;
    int scan, pressed;
    double time;
    ASSERT_TRUE(device->GetLastKbdEvent(word, scan, pressed, time, false));
    EXPECT_EQ(pressed, 1);
    // Removing one event leaves room for one more, so the press of R is stored and its release is
    // lost. That makes R's press the last of 4095.
    ASSERT_TRUE(device->GetLastKbdEvent(word, scan, pressed, time, true));
    Key(tkx::KEY_R, true);
    Key(tkx::KEY_R, false);
    const std::vector<KeyRecord> events = TakeEvents();
    ASSERT_EQ(events.size(), 4095u);
    EXPECT_EQ(events.back(), Press(tkx::KEY_R, 1000, 'r'));
}

// The low byte holds the character and the flags above it tell which modifiers were down when the
// event arrived. They are not taken at reading time: Shift is already up when the events are read
// here, yet the first three words carry its flag.
TEST_F(InputDeviceTest, KeyWordCarriesModifierFlags)
{
    Key(tkx::KEY_LSHIFT, true);
    Key(tkx::KEY_RCONTROL, true);
    Key(tkx::KEY_A, true);
    Key(tkx::KEY_LSHIFT, false);
    const std::vector<KeyRecord> events = TakeEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].keyWord, tkx::KEYWORD_LSHIFT | 7);
    EXPECT_EQ(events[1].keyWord, tkx::KEYWORD_LSHIFT | tkx::KEYWORD_RCONTROL | 5);
    EXPECT_EQ(events[2].keyWord, tkx::KEYWORD_LSHIFT | tkx::KEYWORD_RCONTROL | 'A');
    // A modifier's own event shows the state after the change: the press of Shift includes its
    // flag, its release does not.
    EXPECT_EQ(events[3].keyWord, tkx::KEYWORD_RCONTROL | 7);
    EXPECT_EQ(device->GetKeyState(tkx::KEY_RCONTROL), 0x80);
    EXPECT_EQ(device->GetKeyState(tkx::KEY_LSHIFT), 0);
    // Scan codes outside 0 to 255 are answered with 0.
    EXPECT_EQ(device->GetKeyState(-1), 0);
    EXPECT_EQ(device->GetKeyState(256), 0);
}

// The last argument decides whether the event is removed; with false the same event can be read
// again.
TEST_F(InputDeviceTest, PeekLeavesTheEventQueued)
{
    Key(tkx::KEY_1, true);
    uint16_t word = 0;
    int scan = 0, pressed = 0;
    double time = 0;
    ASSERT_TRUE(device->GetLastKbdEvent(word, scan, pressed, time, false));
    EXPECT_EQ(TakeEvents(), std::vector<KeyRecord>{Press(tkx::KEY_1, 1000, '1')});
}

TEST_F(InputDeviceTest, SpecialKeysAndKeypadGiveFixedCharactersInEveryLayout)
{
    struct Case {
        int scanCode;
        uint8_t character;
    };
    const Case cases[] = {
        {tkx::KEY_ESCAPE, 1},       {tkx::KEY_RETURN, 4},       {tkx::KEY_F1, 9},
        {tkx::KEY_F11, 19},         {tkx::KEY_DELETE, 31},      {tkx::KEY_SYSRQ, 254},
        {tkx::KEY_NUMPAD7, '7'},    {tkx::KEY_NUMPAD0, '0'},    {tkx::KEY_NUMPADPERIOD, '.'},
        {tkx::KEY_NUMPADSTAR, '*'}, {tkx::KEY_NUMPADSLASH, '/'}, {tkx::KEY_NUMPADCOMMA, ','},
    };
    // Language 1 sends letters through another layout, so running both shows that these keys
    // bypass it.
    for (int language : {0, 1}) {
        device->SetInputLanguage(language);
        for (const Case& c : cases)
            EXPECT_EQ(CharacterOf(c.scanCode), c.character) << "scan code " << c.scanCode << " language " << language;
    }
}

TEST_F(InputDeviceTest, LettersGoThroughTheLayoutWithShiftOnly)
{
    EXPECT_EQ(CharacterOf(tkx::KEY_A), 'a');
    Key(tkx::KEY_RSHIFT, true);
    EXPECT_EQ(CharacterOf(tkx::KEY_A), 'A');
    EXPECT_EQ(CharacterOf(tkx::KEY_2), '@');
    Key(tkx::KEY_RSHIFT, false);
    // Neither Control nor Caps Lock reaches the translation: the result stays 'a', with no control
    // character and no capital.
    Key(tkx::KEY_LCONTROL, true);
    Key(tkx::KEY_CAPSLOCK, true);
    EXPECT_EQ(CharacterOf(tkx::KEY_A), 'a');
}

TEST_F(InputDeviceTest, AdditionalLanguageNeedsASingleByteCodePage)
{
    EXPECT_EQ(device->GetInputLanguage(), 0);
    device->ToggleInputLanguage();
    EXPECT_EQ(device->GetInputLanguage(), 1);
    EXPECT_EQ(CharacterOf(tkx::KEY_A), 0xF4);
    EXPECT_EQ(CharacterOf(tkx::KEY_GRAVE), 0xB8);
    Key(tkx::KEY_LSHIFT, true);
    EXPECT_EQ(CharacterOf(tkx::KEY_A), 0xD4);
    EXPECT_EQ(CharacterOf(tkx::KEY_3), 0xB9);
    Key(tkx::KEY_LSHIFT, false);
    {
        // The language is still 1, but with a multi-byte code page the additional layout is not
        // used and the base letter comes out. The key is both pressed and read inside this scope,
        // while the setting holds.
        ScopedSetting utf8(CVAR(ui_codePageName), "CP_UTF8");
        EXPECT_EQ(CharacterOf(tkx::KEY_A), 'a');
    }
    device->ToggleInputLanguage();
    EXPECT_EQ(CharacterOf(tkx::KEY_A), 'a');
}

// An untranslatable key is delivered with a zero word rather than dropped. The two messages differ
// by the step that failed: one names a scan code, the other a virtual key code.
TEST_F(InputDeviceTest, KeysWithoutACharacterLogAndStillArrive)
{
    const LogSince log;
    Key(tkx::KEY_NUMPADENTER, true);
    Key(tkx::KEY_SCROLL, true);
    // The messages come from GetLastKbdEvent, so the events must be read before the log is
    // checked.
    const std::vector<KeyRecord> events = TakeEvents();
    EXPECT_EQ(events, (std::vector<KeyRecord>{Press(tkx::KEY_NUMPADENTER, 1000, 0), Press(tkx::KEY_SCROLL, 1000, 0)}));
    EXPECT_TRUE(log.Contains("CInput_di8::GetLastKbdEvent() error - cannot translate key wit scan code 156"));
    EXPECT_TRUE(log.Contains("CInput_di8::GetLastKbdEvent() error - cannot translate key wit virtual key code 145"));
}

TEST_F(InputDeviceTest, StartLanguageFollowsTheSetting)
{
    // Init reads the setting, so the device is stopped before the change and started after it.
    Stop();
    ScopedSetting additionalFirst(CVAR(input_defaultInputLanguageBase), "false");
    Start();
    EXPECT_EQ(device->GetInputLanguage(), 1);
    EXPECT_EQ(CharacterOf(tkx::KEY_Q), 0xE9);
}

TEST_F(InputDeviceTest, AdditionalLayoutEqualToTheBaseIsNotLoaded)
{
    Stop();
    ScopedSetting same(CVAR(input_additionalKeyboardLayot), "00000409");
    Start();
    device->ToggleInputLanguage();
    // The language was toggled, yet Q gives the base letter, where a loaded additional layout
    // gives 0xE9 in the test above.
    EXPECT_EQ(CharacterOf(tkx::KEY_Q), 'q');
}

TEST_F(InputDeviceTest, UnknownLayoutsLogAndFallBack)
{
    Stop();
    const LogSince log;
    ScopedSetting base(CVAR(input_baseKeyboardLayot), "00000407");
    ScopedSetting additional(CVAR(input_additionalKeyboardLayot), "systemDefault");
    Start();
    EXPECT_TRUE(log.Contains("CInput_di8::InitKeyboardLayots error: cannot load keyboard layot 00000407 for base "
                             "language. Usse user default"));
    EXPECT_EQ(CharacterOf(tkx::KEY_Y), 'y');

    Stop();
    // This nests inside the earlier override of the same variable. Destruction in reverse order
    // first brings back "systemDefault" and then the original value.
    ScopedSetting unknownAdditional(CVAR(input_additionalKeyboardLayot), "0000040c");
    Start();
    EXPECT_TRUE(log.Contains("CInput_di8::InitKeyboardLayots error: cannot load keyboard layot 0000040c for "
                             "additional language."));
    // Language 1 can still be selected without its layout; its keys then go through the base one.
    device->SetInputLanguage(1);
    EXPECT_EQ(CharacterOf(tkx::KEY_Y), 'y');
}

TEST_F(InputDeviceTest, MouseMotionAndWheelAreLatchedByUpdate)
{
    MouseMotion(3, -4);
    MouseMotion(2, 1);
    Wheel(240);
    // Motion is summed as it arrives (3 + 2 = 5, -4 + 1 = -3) but stays hidden until Update
    // publishes it. An Update with no new motion publishes zero.
    EXPECT_EQ(device->GetMouseDeltaX(), 0);
    Advance(10);
    EXPECT_EQ(device->GetMouseDeltaX(), 5);
    EXPECT_EQ(device->GetMouseDeltaY(), -3);
    EXPECT_EQ(device->GetWheelDelta(), 240);
    Advance(10);
    EXPECT_EQ(device->GetMouseDeltaX(), 0);
    EXPECT_EQ(device->GetWheelDelta(), 0);

    MouseButton(0, true);
    MouseButton(2, true);
    // Buttons, unlike motion, take effect without an Update. Each sets the bit of its index, so 0
    // and 2 give 0b101.
    EXPECT_EQ(device->GetParam(tkx::INPUT_MOUSE_BUTTONS), 0b101);
    EXPECT_TRUE(device->IsMouseButtonDown(2));
    MouseButton(0, false);
    EXPECT_FALSE(device->IsMouseButtonDown(0));
}

TEST_F(InputDeviceTest, InputIsIgnoredWhileInactive)
{
    Key(tkx::KEY_T, true);
    EXPECT_EQ(device->SetActive(0), 1);
    // Clears what T queued while the device was active, so that the empty check below covers the
    // inactive second alone, including T's repeats.
    TakeEvents();
    Key(tkx::KEY_G, true);
    MouseMotion(10, 10);
    MouseButton(1, true);
    Advance(1000);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(device->GetMouseDeltaX(), 0);
    EXPECT_FALSE(device->IsMouseButtonDown(1));

    // On activation the keyboard is taken as the platform has it: nothing is held any more.
    EXPECT_EQ(device->SetActive(1), 1);
    EXPECT_EQ(TakeEvents(), std::vector<KeyRecord>{Release(tkx::KEY_T, 2000, 't')});
    Key(tkx::KEY_H, true);
    EXPECT_EQ(TakeEvents(), std::vector<KeyRecord>{Press(tkx::KEY_H, 2000, 'h')});
}

TEST_F(InputDeviceTest, InvalidParamIndexLogsAndGivesZero)
{
    const LogSince log;
    EXPECT_EQ(device->GetParam(17), 0);
    EXPECT_EQ(device->GetParam(-1), 0);
    EXPECT_TRUE(log.Contains("input: Invalid param query in GetParam(): 17"));
    EXPECT_TRUE(log.Contains("input: Invalid param query in GetParam(): -1"));
}

TEST_F(InputDeviceTest, WithoutControllerTheJoystickValuesStayZero)
{
    Stop();
    // The mark is set before Start because the search for a controller is logged during Init.
    const LogSince log;
    Start();
    EXPECT_TRUE(log.Contains("Joystick not found"));
    EXPECT_FALSE(device->HasJoystick());
    Advance(10);
    for (int index = tkx::INPUT_JOY_X; index < tkx::INPUT_PARAM_COUNT; ++index)
        EXPECT_EQ(device->GetParam(index), 0) << index;
}

// A virtual SDL game controller with the standard layout, attached for one test.
class VirtualController {
public:
    VirtualController()
    {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        // The index is negative if attaching fails; opening it then gives null, which attached()
        // reports.
        m_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        m_joystick = SDL_JoystickOpen(m_index);
    }
    ~VirtualController()
    {
        // The joystick is closed before its device is detached, and the subsystem started in the
        // constructor is left last.
        SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool attached() const { return m_joystick != nullptr; }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(m_joystick, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(m_joystick, button, down); }

private:
    int m_index = -1;
    SDL_Joystick* m_joystick = nullptr;
};

TEST_F(InputDeviceTest, GameControllerGivesScaledAxesButtonsAndPov)
{
    Stop();
    // The controller has to exist before Start, since Init is where the device looks for one.
    VirtualController controller;
    ASSERT_TRUE(controller.attached()) << SDL_GetError();
    const LogSince log;
    Start();
    EXPECT_TRUE(device->HasJoystick());
    EXPECT_TRUE(log.Contains("Joystick found"));
    EXPECT_TRUE(log.Contains("input: dwAxis = 6"));
    EXPECT_TRUE(log.Contains("input: Axes X:1 Y:1 Z:1"));

    controller.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    controller.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    controller.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    controller.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    controller.Button(SDL_CONTROLLER_BUTTON_B, true);
    controller.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    controller.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    controller.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // SDL applies values set on a virtual joystick at its next joystick update, so nothing can be
    // read before this pass.
    Advance(10);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_X), 1000);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_Y), -1000);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_Z), 0);
    // Axes are scaled to -1000 to 1000: 16384 of 32767 is one half and gives 500.
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_RX), 500);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_RZ), 1000);
    // Bits follow the device's own button order: SDL numbers the right stick button 8, yet it
    // appears as bit 9. The direction pad is left out of the mask.
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_BUTTONS), (1 << 1) | (1 << 9));
    // The direction is in hundredths of a degree clockwise from up, so up and right together give
    // 4500. A centred or absent pad reads -1.
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_POV0), 4500);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_POV0 + 1), -1);

    // Inactive, the controller is not read.
    device->SetActive(0);
    controller.Button(SDL_CONTROLLER_BUTTON_B, false);
    Advance(10);
    // The last values read stay in place while inactive, so B still shows as down until the first
    // Update after activation.
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_BUTTONS), (1 << 1) | (1 << 9));
    device->SetActive(1);
    Advance(10);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_BUTTONS), 1 << 9);
    controller.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    controller.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    Advance(10);
    EXPECT_EQ(device->GetParam(tkx::INPUT_JOY_POV0), -1);
}

TEST_F(InputDeviceTest, OnlyOneDeviceExists)
{
    const test::AssertRecorder asserts;
    EXPECT_EQ(tkx::CreateInputDevice(&Now), nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0 == g_device"});
    // Releasing the last reference gives up the single place, and a new device can be created.
    Stop();
    Start();
    EXPECT_NE(device, nullptr);
}

TEST_F(InputDeviceTest, InitWithoutMainWindowAsserts)
{
    Stop();
    void* window = tkx::g_Kernel->GetEngineCfg()->m_mainWnd;
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = nullptr;
    {
        const test::AssertRecorder asserts;
        Start();
        // The missing window is reported by an assertion, but Init returns and the device can
        // still be released normally.
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"IsWindow( g_Kernel->GetEngineCfg().m_mainWnd )"});
    }
    tkx::g_Kernel->GetEngineCfg()->m_mainWnd = window;
}

TEST_F(InputDeviceTest, ReleasedWhileBusyFreesEverything)
{
    Stop();
    VirtualController controller;
    Start();
    // Start already took one reference, hence 2 here. The final Release comes with a key held, its
    // repeat running, events queued and a controller attached.
    EXPECT_EQ(device->AddRef(), 2);
    EXPECT_EQ(device->Release(), 1);
    Key(tkx::KEY_Z, true);
    MouseMotion(1, 1);
    Advance(500);
    EXPECT_EQ(device->Release(), 0);
    // Stops TearDown from releasing the freed device a second time.
    device = nullptr;
}

// Uses no fixture, because the fixture's SetUp would call Init. Input and Update must be harmless
// on a device that was created but never initialised.
TEST(InputDevice, NothingArrivesBeforeInit)
{
    tkx::IInput* device = tkx::CreateInputDevice([] { return 0.0; });
    ASSERT_NE(device, nullptr);
    device->AddRef();
    platform::InputEvent event;
    event.scanCode = tkx::KEY_A;
    event.pressed = true;
    device->OnInputEvent(event);
    device->Update();
    uint16_t word;
    int scan, pressed;
    double time;
    EXPECT_FALSE(device->GetLastKbdEvent(word, scan, pressed, time, true));
    EXPECT_EQ(device->GetParam(tkx::INPUT_MOUSE_BUTTONS), 0);
    EXPECT_FALSE(device->HasJoystick());
    // The count must reach zero here, as a surviving device would keep later tests from creating
    // theirs.
    EXPECT_EQ(device->Release(), 0);
}
