// The engine's threading rules as assertions. Game objects, scene nodes, the interface and the
// display-mode switch belong to the main thread; render-side data may be touched while threaded
// rendering is off, while the render thread is suspended, or on the render thread itself.
// The render device checks its own entry points (dxrender9/IDevice.h).
#pragma once

namespace tkx {

// Asserts "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()".
bool AssertMainThread();
// Asserts the render-side rule; true when it holds.
bool AssertRenderSide();

}  // namespace tkx
