// The engine's application with its real window system, input and event queue but no game: no
// media, no debug display, no game update, nothing between loop passes and no crash handler.
// Tests and demonstrations run it offscreen (SDL_VIDEODRIVER=offscreen) and push SDL's own
// events into its window with PushMouseEvent.
#pragma once
#include "Engine/tkxapp.h"

#include <SDL.h>

#include <cstdint>

namespace testsupport {

class HeadlessApplication : public tkx::tkxApplication {
public:
    explicit HeadlessApplication(const char* logFileName) : tkxApplication(logFileName) {}
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}

protected:
    void InstallCrashHandler() override {}
    void RemoveCrashHandler() override {}
};

// Queues a mouse motion (moved by one pixel) or a single click's button press or release of
// that button at (x, y) in the window; SDL_PushEvent's result (1 when queued).
inline int PushMouseEvent(uint32_t windowId, uint32_t type, int x, int y, uint8_t button)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = 1;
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

}  // namespace testsupport
