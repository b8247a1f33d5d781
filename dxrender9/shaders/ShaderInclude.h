// The include handler of every shader and effect compile: an include name that the file server
// does not know is read under "data/shaders/". Each load builds its own handler.
#pragma once
#include "Core/KernelAllocator.h"
#include "platform/d3d9gl/ShaderCompiler.h"

namespace tkx {

class auxShaderInclude : public ID3DXInclude {
public:
    HRESULT Open(D3DXINCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                 uint32_t* bytes) override;
    // Frees what Open gave (null is ignored).
    HRESULT Close(const void* data) override;
};

// The whole file through the file server, or false when it does not open.
bool ReadShaderFile(const char* name, Vector<char>& text);

}  // namespace tkx
