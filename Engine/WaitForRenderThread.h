// Before the main thread touches data that the render thread reads (scene, interface render
// data, cameras, device state) it calls WaitForRenderThread, which returns once the render
// thread has finished its frame. While no render thread exists it returns at once.
#pragma once

namespace tkx {

// On the main thread: the wait installed by the render thread's synchronisation, if any.
// Elsewhere it does nothing.
void WaitForRenderThread();

// The render thread's synchronisation installs its wait here while it exists (counting the wait,
// waiting for the frame to finish and releasing the device's thread guard); null removes it.
using RenderThreadWait = void (*)();
void SetRenderThreadWait(RenderThreadWait wait);

}  // namespace tkx
