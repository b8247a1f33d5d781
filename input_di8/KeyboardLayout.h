// Keyboard layouts turn the scan code of a key into the character it types. The input device
// keeps two of them, the base language and the additional one the player switches to, named by
// the layout ids of the settings input_baseKeyboardLayot and input_additionalKeyboardLayot.
// The engine carries its own tables: "00000409" (US) and "00000419" (Russian, characters in
// windows-1251); the user and system defaults are the US table.
//
// Translation has two steps, as on the system the ids come from: the scan code gives a virtual
// key (public Windows VK_ numbering), and the virtual key gives a character, with or without
// Shift. Extended keys (scan code 128 and up) have no virtual key here.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

struct KeyboardLayout;

// "userDefault" and "default" give "00000400", "systemDefault" gives "00000800"; any other text
// stays as it is. Comparisons are exact.
CStr LayoutNameToKlid(const CStr& name);

// The layout of an id ("00000400" and "00000800" are the US table); null for an unknown id.
const KeyboardLayout* FindKeyboardLayout(const CStr& klid);

// The virtual key of a scan code; 0 when the layout has none.
int ScanCodeToVirtualKey(const KeyboardLayout& layout, int scanCode);

// The character of a virtual key; 0 when it types none.
uint8_t VirtualKeyToChar(const KeyboardLayout& layout, int virtualKey, bool shift);

}  // namespace tkx
