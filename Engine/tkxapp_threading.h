// The render thread's routine and the wait that the engine's WaitForRenderThread runs while the
// thread exists (Engine/WaitForRenderThread.h).
#pragma once

namespace tkx {

// The render thread: serves render requests of the application given as argument until the
// exit event is set.
unsigned RenderThreadProc(void* application);

// Counts the wait, waits for the frame of APP0's render thread and releases the device's guard.
void WaitForRenderFrame();

}  // namespace tkx
