// SDL's own mouse and key events for a headless application's window (HeadlessApplication.h).
#pragma once
#include <SDL_events.h>

#include <cstdint>

namespace testsupport {

// Queues a mouse motion (moved by one pixel, or by xrel and yrel) or a single click's button
// press or release of that button at (x, y) in the window; SDL_PushEvent's result (1 when
// queued).
inline int PushMouseEvent(uint32_t windowId, uint32_t type, int x, int y, uint8_t button, int xrel = 1, int yrel = 0)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = xrel;
        event.motion.yrel = yrel;
    } else {
        event.button.windowID = windowId;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    return SDL_PushEvent(&event);
}

// Queues the press or the release of the key with the SDL scan code in the window;
// SDL_PushEvent's result.
inline int PushKeyEvent(uint32_t windowId, int scancode, bool pressed)
{
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_Scancode(scancode);
    return SDL_PushEvent(&event);
}

}  // namespace testsupport
