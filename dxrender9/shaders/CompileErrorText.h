// The message of a failed shader or effect compile, for the load's log line.
#pragma once
#include "platform/d3d9gl/ShaderCompiler.h"

namespace tkx {

// The error buffer's text, or a fixed note when the compiler gave none.
inline const char* CompileErrorText(ID3DXBuffer* errors)
{
    return errors ? static_cast<const char*>(errors->GetBufferPointer()) : "No D3DX error message.";
}

}  // namespace tkx
