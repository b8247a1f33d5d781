/*
 * Feeds hand-built SDL events to the translator and checks the engine event that comes out. Small
 * builders fill just the fields a case needs, so no window or SDL initialisation is involved. The
 * return value tells whether the event means anything to the engine; the output is read only after
 * a true result. One output object is reused within a test, so a field such as the pressed flag
 * has to be written again by each translation.
 */
#include "platform/input/SdlInputEvent.h"

#include "platform/input/KeyCodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0)
{
    // Value-initialised so that the fields not set below, such as the key modifiers, are zero and
    // not leftovers of the stack.
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    return event;
}

SDL_Event WheelEvent(Sint32 y, Uint32 direction)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    // SDL reports the wheel sign as the device gives it and marks a reversed one here, so the
    // translator has to combine both fields.
    event.wheel.direction = direction;
    return event;
}

}  // namespace

TEST(SdlInputEvent, ScancodesMapToEngineScanCodes)
{
    struct Case {
        SDL_Scancode sdl;
        int scanCode;
    };
    // Zero stands for no engine key. F24 is a real SDL key without an engine code, and
    // SDL_NUM_SCANCODES is one past the last valid scancode, so it checks the upper bound of the
    // lookup.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, tkx::KEY_ESCAPE},       {SDL_SCANCODE_0, tkx::KEY_0},
        {SDL_SCANCODE_A, tkx::KEY_A},                 {SDL_SCANCODE_GRAVE, tkx::KEY_GRAVE},
        {SDL_SCANCODE_KP_ENTER, tkx::KEY_NUMPADENTER}, {SDL_SCANCODE_RCTRL, tkx::KEY_RCONTROL},
        {SDL_SCANCODE_RALT, tkx::KEY_RALT},           {SDL_SCANCODE_LEFT, tkx::KEY_LEFTARROW},
        {SDL_SCANCODE_PRINTSCREEN, tkx::KEY_SYSRQ},   {SDL_SCANCODE_NONUSBACKSLASH, tkx::KEY_OEM_102},
        {SDL_SCANCODE_KP_DIVIDE, tkx::KEY_NUMPADSLASH}, {SDL_SCANCODE_RGUI, tkx::KEY_RWIN},
        {SDL_SCANCODE_MEDIASELECT, tkx::KEY_MEDIASELECT}, {SDL_SCANCODE_F24, 0},
        {SDL_SCANCODE_UNKNOWN, 0},                    {static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScanCodeFromSdl(c.sdl), c.scanCode) << c.sdl;
}

TEST(SdlInputEvent, KeysTranslateExceptRepeatsAndUnknownKeys)
{
    platform::InputEvent out;
    ASSERT_TRUE(platform::TranslateSdlInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), out));
    EXPECT_EQ(out.kind, platform::InputEventKind::Key);
    EXPECT_EQ(out.scanCode, tkx::KEY_W);
    EXPECT_TRUE(out.pressed);
    ASSERT_TRUE(platform::TranslateSdlInputEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W), out));
    EXPECT_FALSE(out.pressed);
    // The same key down event passes with repeat 0 and is dropped with repeat 1, so a held key
    // gives one press and no stream of presses.
    EXPECT_FALSE(platform::TranslateSdlInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1), out));
    EXPECT_FALSE(platform::TranslateSdlInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F24), out));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(platform::TranslateSdlInputEvent(quit, out));
}

TEST(SdlInputEvent, MouseButtonsTakeTheEngineOrder)
{
    struct Case {
        Uint8 sdl;
        int button;
    };
    platform::InputEvent out;
    // SDL numbers left, middle, right as 1, 2, 3, while the engine counts from 0 and puts right
    // before middle. The other buttons just lose one: X1 goes from 4 to 3, and 8 becomes 7, the
    // highest button accepted.
    for (const Case& c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2},
                          Case{SDL_BUTTON_X1, 3}, Case{SDL_BUTTON_X2, 4}, Case{8, 7}}) {
        ASSERT_TRUE(platform::TranslateSdlInputEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, c.sdl), out));
        EXPECT_EQ(out.kind, platform::InputEventKind::MouseButton);
        EXPECT_EQ(out.button, c.button);
        EXPECT_TRUE(out.pressed);
    }
    // Button 9 would become 8, past the last engine button, so the event is refused.
    EXPECT_FALSE(platform::TranslateSdlInputEvent(ButtonEvent(SDL_MOUSEBUTTONUP, 9), out));
    ASSERT_TRUE(platform::TranslateSdlInputEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), out));
    EXPECT_FALSE(out.pressed);
}

TEST(SdlInputEvent, MotionAndWheel)
{
    platform::InputEvent out;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = -7;
    motion.motion.yrel = 3;
    ASSERT_TRUE(platform::TranslateSdlInputEvent(motion, out));
    EXPECT_EQ(out.kind, platform::InputEventKind::MouseMotion);
    EXPECT_EQ(out.dx, -7);
    EXPECT_EQ(out.dy, 3);

    ASSERT_TRUE(platform::TranslateSdlInputEvent(WheelEvent(2, SDL_MOUSEWHEEL_NORMAL), out));
    EXPECT_EQ(out.kind, platform::InputEventKind::MouseWheel);
    // One wheel step counts 120, so two steps give 240.
    EXPECT_EQ(out.wheel, 240);
    ASSERT_TRUE(platform::TranslateSdlInputEvent(WheelEvent(1, SDL_MOUSEWHEEL_FLIPPED), out));
    // A flipped direction turns the sign: one step up arrives as -120.
    EXPECT_EQ(out.wheel, -120);
    // With no vertical movement there is nothing to report, so no event with a zero wheel comes
    // out.
    EXPECT_FALSE(platform::TranslateSdlInputEvent(WheelEvent(0, SDL_MOUSEWHEEL_NORMAL), out));
}
