// What the thread rules read of the render thread: whether it is suspended (waiting for the next
// render request) and its id. The application's synchronisation object provides it; the scene
// graph reads it to decide whether a change of the render-side registry must wait for the frame's
// update, and the render-side assertion reads it (Engine/ThreadChecks.h).
#pragma once
#include <cstdint>

namespace tkx {

class RenderThreadState {
public:
    virtual bool IsRenderThreadSuspended() const = 0;
    virtual uint32_t GetRenderThreadId() const = 0;

protected:
    virtual ~RenderThreadState() = default;
};

// The installed state when one is set, else the application's synchronisation object; null
// when neither exists (no application, or one without a render thread).
const RenderThreadState* GetRenderThreadState();
// Replaces the application's state while set (tests drive the render side with a thread of
// their own); null returns to the application's. Not owned.
void SetRenderThreadState(const RenderThreadState* state);

}  // namespace tkx
