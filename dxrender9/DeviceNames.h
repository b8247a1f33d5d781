// Names of formats and results for log lines and reports.
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

namespace tkx {

// The format's name without its prefix ("A8R8G8B8"), or "unknown".
const char* GetFormatName(D3DFORMAT format);
// The result's name ("D3DERR_DEVICELOST"), or "unknown".
const char* GetResultName(HRESULT result);

}  // namespace tkx
