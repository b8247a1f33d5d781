// The square render targets of the interface's 3D views (ModelViewWnd.h). The render device
// keeps one target per size for all callers, so views of one size share it: each view renders
// into it and draws it into its own rectangle within one Draw, and the next may overwrite it.
#pragma once
#include "Engine/ui/UiTypes.h"

// The side of a view's target: the smallest power of two of at least 4 that is greater than
// the rectangle's larger side (rounded), limited to 32 .. 512.
int GetViewRenderTargetSize(const UiRect& rect);
// The device's shared target of the size, with one reference for the caller; -1 without a
// device.
int GetViewRenderTarget(int size);
