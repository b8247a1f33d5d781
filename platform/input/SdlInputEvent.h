// The SDL side of keyboard and mouse input: SDL's scancodes mapped to the engine's scan codes,
// SDL input events turned into platform::InputEvent, and the current keyboard and mouse-button
// state, which the input device reads when the application becomes active again (SDL drops
// the keys of a window that loses the focus).
#pragma once
#include "platform/input/InputEvent.h"

#include <cstdint>

union SDL_Event;

namespace platform {

// The engine scan code of an SDL scancode; 0 for a key without one.
int ScanCodeFromSdl(int sdlScancode);

// False for events the input device does not read: other kinds, SDL's own key repeats (the
// device repeats keys itself), keys without an engine scan code, buttons above the eighth and
// horizontal wheel motion.
bool TranslateSdlInputEvent(const SDL_Event& event, InputEvent& out);

// State byte of every engine scan code as SDL knows it now: 0x80 for a key that is down.
void ReadKeyboardState(uint8_t (&state)[256]);

// Mouse buttons that are down now: bit 0 left, 1 right, 2 middle, 3 to 7 further buttons.
int ReadMouseButtons();

}  // namespace platform
