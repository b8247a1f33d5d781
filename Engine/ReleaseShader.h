// Gives back a shader (HLSL or assembly) the caller holds and forgets it; a null shader is left
// as it is.
#pragma once

namespace tkx {

template <class Shader> void ReleaseShader(Shader*& shader)
{
    if (shader)
        shader->Release();
    shader = nullptr;
}

}  // namespace tkx
