/*
 * Translates SDL's keyboard and mouse input into the engine's numbering, in two ways.
 * TranslateSdlInputEvent turns single events into InputEvent records, while ReadKeyboardState and
 * ReadMouseButtons take a snapshot of what is held down now. Both ways share the same scan code
 * table and button order, so a key or button has the same number in either. The snapshots show
 * SDL's state as of the last time its events were pumped.
 */
#include "platform/input/SdlInputEvent.h"

#include "platform/input/KeyCodes.h"

#include <SDL.h>
#include <array>

namespace platform {

namespace {

// One pairing of an SDL key with an engine code. Several SDL keys may share an engine code, as
// PRINTSCREEN and SYSREQ do, but an SDL key listed twice would keep only its last row.
struct ScancodeRow {
    SDL_Scancode sdl;
    int scanCode;
};

// SDL scancodes are USB usages; the engine numbers keys by their set-1 scan codes, extended
// keys with bit 7 set. Keys without an SDL counterpart (KEY_AT, KEY_AX, KEY_KANJI, ...) and
// SDL keys without an engine code are absent.
constexpr ScancodeRow kScancodes[] = {
    {SDL_SCANCODE_ESCAPE, tkx::KEY_ESCAPE},
    {SDL_SCANCODE_1, tkx::KEY_1},
    {SDL_SCANCODE_2, tkx::KEY_2},
    {SDL_SCANCODE_3, tkx::KEY_3},
    {SDL_SCANCODE_4, tkx::KEY_4},
    {SDL_SCANCODE_5, tkx::KEY_5},
    {SDL_SCANCODE_6, tkx::KEY_6},
    {SDL_SCANCODE_7, tkx::KEY_7},
    {SDL_SCANCODE_8, tkx::KEY_8},
    {SDL_SCANCODE_9, tkx::KEY_9},
    {SDL_SCANCODE_0, tkx::KEY_0},
    {SDL_SCANCODE_MINUS, tkx::KEY_MINUS},
    {SDL_SCANCODE_EQUALS, tkx::KEY_EQUALS},
    {SDL_SCANCODE_BACKSPACE, tkx::KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, tkx::KEY_TAB},
    {SDL_SCANCODE_Q, tkx::KEY_Q},
    {SDL_SCANCODE_W, tkx::KEY_W},
    {SDL_SCANCODE_E, tkx::KEY_E},
    {SDL_SCANCODE_R, tkx::KEY_R},
    {SDL_SCANCODE_T, tkx::KEY_T},
    {SDL_SCANCODE_Y, tkx::KEY_Y},
    {SDL_SCANCODE_U, tkx::KEY_U},
    {SDL_SCANCODE_I, tkx::KEY_I},
    {SDL_SCANCODE_O, tkx::KEY_O},
    {SDL_SCANCODE_P, tkx::KEY_P},
    {SDL_SCANCODE_LEFTBRACKET, tkx::KEY_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, tkx::KEY_RBRACKET},
    {SDL_SCANCODE_RETURN, tkx::KEY_RETURN},
    {SDL_SCANCODE_LCTRL, tkx::KEY_LCONTROL},
    {SDL_SCANCODE_A, tkx::KEY_A},
    {SDL_SCANCODE_S, tkx::KEY_S},
    {SDL_SCANCODE_D, tkx::KEY_D},
    {SDL_SCANCODE_F, tkx::KEY_F},
    {SDL_SCANCODE_G, tkx::KEY_G},
    {SDL_SCANCODE_H, tkx::KEY_H},
    {SDL_SCANCODE_J, tkx::KEY_J},
    {SDL_SCANCODE_K, tkx::KEY_K},
    {SDL_SCANCODE_L, tkx::KEY_L},
    {SDL_SCANCODE_SEMICOLON, tkx::KEY_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, tkx::KEY_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, tkx::KEY_GRAVE},
    {SDL_SCANCODE_LSHIFT, tkx::KEY_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, tkx::KEY_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, tkx::KEY_BACKSLASH},
    {SDL_SCANCODE_Z, tkx::KEY_Z},
    {SDL_SCANCODE_X, tkx::KEY_X},
    {SDL_SCANCODE_C, tkx::KEY_C},
    {SDL_SCANCODE_V, tkx::KEY_V},
    {SDL_SCANCODE_B, tkx::KEY_B},
    {SDL_SCANCODE_N, tkx::KEY_N},
    {SDL_SCANCODE_M, tkx::KEY_M},
    {SDL_SCANCODE_COMMA, tkx::KEY_COMMA},
    {SDL_SCANCODE_PERIOD, tkx::KEY_PERIOD},
    {SDL_SCANCODE_SLASH, tkx::KEY_SLASH},
    {SDL_SCANCODE_RSHIFT, tkx::KEY_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, tkx::KEY_NUMPADSTAR},
    {SDL_SCANCODE_LALT, tkx::KEY_LALT},
    {SDL_SCANCODE_SPACE, tkx::KEY_SPACE},
    {SDL_SCANCODE_CAPSLOCK, tkx::KEY_CAPSLOCK},
    {SDL_SCANCODE_F1, tkx::KEY_F1},
    {SDL_SCANCODE_F2, tkx::KEY_F2},
    {SDL_SCANCODE_F3, tkx::KEY_F3},
    {SDL_SCANCODE_F4, tkx::KEY_F4},
    {SDL_SCANCODE_F5, tkx::KEY_F5},
    {SDL_SCANCODE_F6, tkx::KEY_F6},
    {SDL_SCANCODE_F7, tkx::KEY_F7},
    {SDL_SCANCODE_F8, tkx::KEY_F8},
    {SDL_SCANCODE_F9, tkx::KEY_F9},
    {SDL_SCANCODE_F10, tkx::KEY_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, tkx::KEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, tkx::KEY_SCROLL},
    {SDL_SCANCODE_KP_7, tkx::KEY_NUMPAD7},
    {SDL_SCANCODE_KP_8, tkx::KEY_NUMPAD8},
    {SDL_SCANCODE_KP_9, tkx::KEY_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, tkx::KEY_NUMPADMINUS},
    {SDL_SCANCODE_KP_4, tkx::KEY_NUMPAD4},
    {SDL_SCANCODE_KP_5, tkx::KEY_NUMPAD5},
    {SDL_SCANCODE_KP_6, tkx::KEY_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, tkx::KEY_NUMPADPLUS},
    {SDL_SCANCODE_KP_1, tkx::KEY_NUMPAD1},
    {SDL_SCANCODE_KP_2, tkx::KEY_NUMPAD2},
    {SDL_SCANCODE_KP_3, tkx::KEY_NUMPAD3},
    {SDL_SCANCODE_KP_0, tkx::KEY_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, tkx::KEY_NUMPADPERIOD},
    {SDL_SCANCODE_NONUSBACKSLASH, tkx::KEY_OEM_102},
    {SDL_SCANCODE_F11, tkx::KEY_F11},
    {SDL_SCANCODE_F12, tkx::KEY_F12},
    {SDL_SCANCODE_F13, tkx::KEY_F13},
    {SDL_SCANCODE_F14, tkx::KEY_F14},
    {SDL_SCANCODE_F15, tkx::KEY_F15},
    {SDL_SCANCODE_INTERNATIONAL2, tkx::KEY_KANA},
    {SDL_SCANCODE_INTERNATIONAL1, tkx::KEY_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL4, tkx::KEY_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, tkx::KEY_NOCONVERT},
    {SDL_SCANCODE_INTERNATIONAL3, tkx::KEY_YEN},
    {SDL_SCANCODE_KP_EQUALS, tkx::KEY_NUMPADEQUALS},
    {SDL_SCANCODE_AUDIOPREV, tkx::KEY_PREVTRACK},
    {SDL_SCANCODE_STOP, tkx::KEY_STOP},
    {SDL_SCANCODE_AUDIONEXT, tkx::KEY_NEXTTRACK},
    {SDL_SCANCODE_KP_ENTER, tkx::KEY_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, tkx::KEY_RCONTROL},
    {SDL_SCANCODE_MUTE, tkx::KEY_MUTE},
    {SDL_SCANCODE_AUDIOMUTE, tkx::KEY_MUTE},
    {SDL_SCANCODE_CALCULATOR, tkx::KEY_CALCULATOR},
    {SDL_SCANCODE_AUDIOPLAY, tkx::KEY_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOSTOP, tkx::KEY_MEDIASTOP},
    {SDL_SCANCODE_VOLUMEDOWN, tkx::KEY_VOLUMEDOWN},
    {SDL_SCANCODE_VOLUMEUP, tkx::KEY_VOLUMEUP},
    {SDL_SCANCODE_AC_HOME, tkx::KEY_WEBHOME},
    {SDL_SCANCODE_KP_COMMA, tkx::KEY_NUMPADCOMMA},
    {SDL_SCANCODE_KP_DIVIDE, tkx::KEY_NUMPADSLASH},
    {SDL_SCANCODE_PRINTSCREEN, tkx::KEY_SYSRQ},
    {SDL_SCANCODE_SYSREQ, tkx::KEY_SYSRQ},
    {SDL_SCANCODE_RALT, tkx::KEY_RALT},
    {SDL_SCANCODE_PAUSE, tkx::KEY_PAUSE},
    {SDL_SCANCODE_HOME, tkx::KEY_HOME},
    {SDL_SCANCODE_UP, tkx::KEY_UPARROW},
    {SDL_SCANCODE_PAGEUP, tkx::KEY_PGUP},
    {SDL_SCANCODE_LEFT, tkx::KEY_LEFTARROW},
    {SDL_SCANCODE_RIGHT, tkx::KEY_RIGHTARROW},
    {SDL_SCANCODE_END, tkx::KEY_END},
    {SDL_SCANCODE_DOWN, tkx::KEY_DOWNARROW},
    {SDL_SCANCODE_PAGEDOWN, tkx::KEY_PGDN},
    {SDL_SCANCODE_INSERT, tkx::KEY_INSERT},
    {SDL_SCANCODE_DELETE, tkx::KEY_DELETE},
    {SDL_SCANCODE_LGUI, tkx::KEY_LWIN},
    {SDL_SCANCODE_RGUI, tkx::KEY_RWIN},
    {SDL_SCANCODE_APPLICATION, tkx::KEY_APPS},
    {SDL_SCANCODE_POWER, tkx::KEY_POWER},
    {SDL_SCANCODE_SLEEP, tkx::KEY_SLEEP},
    {SDL_SCANCODE_AC_SEARCH, tkx::KEY_WEBSEARCH},
    {SDL_SCANCODE_AC_BOOKMARKS, tkx::KEY_WEBFAVORITES},
    {SDL_SCANCODE_AC_REFRESH, tkx::KEY_WEBREFRESH},
    {SDL_SCANCODE_AC_STOP, tkx::KEY_WEBSTOP},
    {SDL_SCANCODE_AC_FORWARD, tkx::KEY_WEBFORWARD},
    {SDL_SCANCODE_AC_BACK, tkx::KEY_WEBBACK},
    {SDL_SCANCODE_COMPUTER, tkx::KEY_MYCOMPUTER},
    {SDL_SCANCODE_MAIL, tkx::KEY_MAIL},
    {SDL_SCANCODE_MEDIASELECT, tkx::KEY_MEDIASELECT},
};

// Engine scan code by SDL scancode, built once from the rows.
const std::array<uint8_t, SDL_NUM_SCANCODES>& ScanCodeTable()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::array<uint8_t, SDL_NUM_SCANCODES> table = [] {
        // Starts as all zeros, and 0 means "no engine code" to the callers. A key without a row
        // therefore needs no entry.
        std::array<uint8_t, SDL_NUM_SCANCODES> codes{};
        // SDL_SCANCODE_A is 4, so codes[4] receives KEY_A. Engine codes must fit in a byte, since
        // the cast would cut off anything higher.
        for (const ScancodeRow& row : kScancodes)
            codes[row.sdl] = static_cast<uint8_t>(row.scanCode);
        return codes;
    }();
    return table;
}

// The number of wheel units in one notch, as Windows counts them.
constexpr int kWheelUnitsPerNotch = 120;
// Bounds the engine's button index to 0 to 7 and is also the last SDL button number that
// ReadMouseButtons looks at.
constexpr int kMouseButtonCount = 8;

// SDL numbers buttons from 1 with middle before right; the engine's order is left, right,
// middle, then the further buttons.
int ButtonFromSdl(int sdlButton)
{
    // SDL has left 1, middle 2 and right 3. From 4 on only the base differs, so SDL button 4
    // becomes 3 and 8 becomes 7.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdlButton - 1;
    }
}

// Gives one event for a press and one for the release. Both checks come before the first write, so
// a rejected key leaves out as it was passed in.
bool TranslateKey(const SDL_KeyboardEvent& key, InputEvent& out)
{
    // SDL repeats key-down events while a key is held; passing them on would look like new
    // presses.
    if (key.repeat)
        return false;
    // Goes by the physical key position, not the character, so the result does not depend on the
    // keyboard layout.
    const int scanCode = ScanCodeFromSdl(key.keysym.scancode);
    if (scanCode == 0)
        return false;
    out.kind = InputEventKind::Key;
    out.scanCode = scanCode;
    out.pressed = key.type == SDL_KEYDOWN;
    return true;
}

bool TranslateButton(const SDL_MouseButtonEvent& button, InputEvent& out)
{
    const int index = ButtonFromSdl(button.button);
    // SDL button 0 would turn into -1, and anything above SDL button 8 has no engine index. Both
    // are dropped.
    if (index < 0 || index >= kMouseButtonCount)
        return false;
    out.kind = InputEventKind::MouseButton;
    out.button = index;
    out.pressed = button.type == SDL_MOUSEBUTTONDOWN;
    return true;
}

// Only vertical scrolling is translated. Two notches away from the user give 2 * 120 = 240.
bool TranslateWheel(const SDL_MouseWheelEvent& wheel, InputEvent& out)
{
    // A purely horizontal scroll arrives with y at 0 and would otherwise become an event without
    // motion.
    if (wheel.y == 0)
        return false;
    // With "natural" scrolling SDL reports the values reversed and marks them as flipped. Negating
    // them restores the rule that positive means away from the user.
    const int direction = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    out.kind = InputEventKind::MouseWheel;
    out.wheel = wheel.y * direction * kWheelUnitsPerNotch;
    return true;
}

}  // namespace

int ScanCodeFromSdl(int sdlScancode)
{
    // Keeps the table index in range for callers that pass a raw number. 0 is SDL's unknown key
    // and shares the answer 0 with keys that have no engine code.
    if (sdlScancode <= 0 || sdlScancode >= SDL_NUM_SCANCODES)
        return 0;
    return ScanCodeTable()[sdlScancode];
}

bool TranslateSdlInputEvent(const SDL_Event& event, InputEvent& out)
{
    // Resets all fields first, so the translators set just those of their own kind. When the
    // result is false, out holds this default, whose kind is Key, so callers must go by the return
    // value.
    out = InputEvent{};
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(event.key, out);
    case SDL_MOUSEMOTION:
        out.kind = InputEventKind::MouseMotion;
        // Relative motion, not the position in the window, so it does not depend on where the
        // pointer is.
        out.dx = event.motion.xrel;
        out.dy = event.motion.yrel;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(event.button, out);
    case SDL_MOUSEWHEEL:
        return TranslateWheel(event.wheel, out);
    // Events of other kinds, such as window or quit events, are left for the caller to handle.
    default:
        return false;
    }
}

// Fills a table indexed by engine scan code with 0x80 for keys that are down and 0 for the rest.
// The array reference in the signature makes the compiler insist on exactly 256 bytes.
void ReadKeyboardState(uint8_t (&state)[256])
{
    int count = 0;
    // The array belongs to SDL and must not be freed; count receives its length.
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (uint8_t& byte : state)
        byte = 0;
    for (int sdl = 0; sdl < count; ++sdl) {
        const int scanCode = ScanCodeFromSdl(sdl);
        // Sets bytes and never clears them here, so where two SDL keys share a code, either one
        // held is enough. A scan code comes from a byte table and cannot run past the 256 entries.
        if (scanCode != 0 && keys[sdl])
            state[scanCode] = 0x80;
    }
}

// Bit n of the result stands for engine button n, the same index that button events carry.
int ReadMouseButtons()
{
    const Uint32 sdlButtons = SDL_GetMouseState(nullptr, nullptr);
    int buttons = 0;
    for (int sdl = 1; sdl <= kMouseButtonCount; ++sdl) {
        // SDL_BUTTON(n) is bit n - 1 of SDL's mask, so the bits need reordering: the right button
        // is 4 in SDL's mask and 2 in the result, the middle one 2 and 4.
        if (sdlButtons & SDL_BUTTON(sdl))
            buttons |= 1 << ButtonFromSdl(sdl);
    }
    return buttons;
}

}  // namespace platform
