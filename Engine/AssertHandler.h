// The handler of failed assertions that the application installs into the kernel
// (g_Kernel->m_assertHandler = AssertCallback). Every failed assertion is logged; on every
// thread but the render thread it is also shown in an assertion dialog (headless runs print the
// text instead), after which an attached debugger gets a break. Without a debugger the
// asserting code goes on after its check.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

// The kernel's assertion handler.
void AssertCallback(const char* expression, const char* file, int line);

// The render thread registers itself here when it starts (0 when it ends): assertions on it
// are only logged, since a modal dialog there would stop the frame the main thread waits for.
void SetRenderThreadId(uint32_t threadId);

// Builds the dialog's text and shows it; breaks into an attached debugger after it is closed.
void ShowAssertionDialog(const char* expression, const char* file, int line);

// The dialog's text, with long program names, paths and expressions shortened to fit. The
// program name is g_ExeName, shown by the first dialog only: building the text empties it.
CStr AssertionDialogText(const char* expression, const char* file, int line);

}  // namespace tkx
