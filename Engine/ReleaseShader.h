// Gives back a shader the caller holds and forgets it; a null shader is left as it is.
#pragma once
#include "dxrender9/shaders/IHlslShader.h"

namespace tkx {

inline void ReleaseShader(IHlslShader*& shader)
{
    if (shader)
        shader->Release();
    shader = nullptr;
}

}  // namespace tkx
