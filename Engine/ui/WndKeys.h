// Key codes of Wnd::OnKey that windows handle themselves, and the bits a code carries while a
// Shift key is held.
#pragma once

inline constexpr int kKeyEscape = 1, kKeyTab = 3, kKeyEnter = 4, kKeySpace = 32;
inline constexpr int kShiftBits = 0x1000 | 0x2000;
