// The key word of a key event: the input device's translation of a key. Its low byte is the
// key's character in the current keyboard layout, or one of the engine's characters of the
// special keys below; its high byte holds the modifier keys held at the time. The input device
// produces it, the application's global keys, the console's line editor and the interface
// read it.
#pragma once
#include <cstdint>

namespace tkx {

// Modifier flags in the high byte of a key word.
enum KeyWordFlag : uint16_t {
    KEYWORD_LCONTROL = 0x8000,
    KEYWORD_RCONTROL = 0x4000,
    KEYWORD_LSHIFT = 0x2000,
    KEYWORD_RSHIFT = 0x1000,
    KEYWORD_LALT = 0x0800,
    KEYWORD_RALT = 0x0400,
    KEYWORD_LWIN = 0x0200,
    KEYWORD_RWIN = 0x0100,
    KEYWORD_CONTROL = KEYWORD_LCONTROL | KEYWORD_RCONTROL,
    KEYWORD_SHIFT = KEYWORD_LSHIFT | KEYWORD_RSHIFT,
    KEYWORD_MODIFIERS = 0xFF00,
};

// The engine's characters of the special keys, in the low byte of a key word.
enum KeyCharacter : uint16_t {
    KEYCHAR_ESCAPE = 1,
    KEYCHAR_BACKSPACE = 2,
    KEYCHAR_TAB = 3,
    KEYCHAR_ENTER = 4,
    KEYCHAR_CONTROL = 5,
    KEYCHAR_ALT = 6,
    KEYCHAR_SHIFT = 7,
    KEYCHAR_CAPSLOCK = 8,
    KEYCHAR_F1 = 9,  // F1..F12 are 9..20
    KEYCHAR_F11 = 19,
    KEYCHAR_F12 = 20,
    KEYCHAR_NUMLOCK = 21,
    KEYCHAR_INSERT = 22,
    KEYCHAR_HOME = 23,
    KEYCHAR_END = 24,
    KEYCHAR_LEFT = 25,
    KEYCHAR_RIGHT = 26,
    KEYCHAR_UP = 27,
    KEYCHAR_DOWN = 28,
    KEYCHAR_PAGEUP = 29,
    KEYCHAR_PAGEDOWN = 30,
    KEYCHAR_DELETE = 31,
    KEYCHAR_SYSRQ = 254,
};

}  // namespace tkx
