// Indices of the interface schema's colours. A widget colour below the schema's count names one
// of them (IWndGfx::GetColor), in the order clrDefault, clrSelected, clrMouseover, clrWndDisable,
// clrTextDisable, clrTextDefault.
#pragma once
#include <cstdint>

// clrWndDisable: the pane of a disabled widget.
inline constexpr uint32_t kDisabledColour = 3;
