// What the window station needs of the application: the event queue, the nested main loop, the
// mouse, the frame clock, the render device and screen rectangles. The application answers
// through ApplicationWndHost; tests give the station a double.
#pragma once
#include "Core/AIParam.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {
class IDevice;
class GameImpulse;
}  // namespace tkx

class IWndHost {
public:
    virtual void PostEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const tkx::AIParam& param) = 0;
    virtual int SendEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const tkx::AIParam& param) = 0;
    // Runs the main loop until RequestQuit ends the innermost run.
    virtual void RunNested() = 0;
    virtual void RequestQuit() = 0;
    // The mouse in screen pixels.
    virtual int GetMouseX() = 0;
    virtual int GetMouseY() = 0;
    virtual bool IsSystemCursor() = 0;
    // Screen pixels to interface units, for points and sizes alike.
    virtual void ScreenToUi(float& x, float& y) = 0;
    // Real (unscaled) time at the start of the current frame and the real length of the last
    // frame, in milliseconds.
    virtual uint32_t GetFrameStart() = 0;
    virtual int GetFrameLength() = 0;
    // Null while there is none.
    virtual tkx::IDevice* GetDevice() = 0;
    virtual tkx::GameImpulse* GetImpulses() = 0;
    // The bound texture over the rectangle given in interface units.
    virtual void DrawUiSpriteRect(float left, float top, float right, float bottom, uint32_t colour) = 0;

protected:
    ~IWndHost() = default;
};
