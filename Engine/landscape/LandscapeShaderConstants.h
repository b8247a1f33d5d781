// Setting the terrain shaders' constants: by name on a shader object (a name the shader lacks
// is skipped) or by vertex register, and the packed colours of the World as (r, g, b) in 0..1.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <cstring>

namespace landscapeshader {

inline CVector LightColourOf(uint32_t packed)
{
    return {float(packed >> 16 & 0xFF) / 255.0f, float(packed >> 8 & 0xFF) / 255.0f, float(packed & 0xFF) / 255.0f};
}

inline void SetVector3(tkx::IHlslShader* shader, const char* name, const CVector& value)
{
    if (!shader)
        return;
    if (tkx::ShaderConstantHandle constant = shader->GetConstantByName(name))
        shader->SetVector3(constant, value.x, value.y, value.z);
}

inline void SetVector(tkx::IHlslShader& shader, const char* name, const float* value)
{
    if (tkx::ShaderConstantHandle constant = shader.GetConstantByName(name))
        shader.SetVector(constant, value[0], value[1], value[2], value[3]);
}

inline void SetFloat(tkx::IHlslShader& shader, const char* name, float value)
{
    if (tkx::ShaderConstantHandle constant = shader.GetConstantByName(name))
        shader.SetFloat(constant, value);
}

inline void SetMatrix(tkx::IHlslShader& shader, const char* name, const float* rows)
{
    tkx::ShaderConstantHandle constant = shader.GetConstantByName(name);
    if (!constant)
        return;
    D3DMATRIX matrix;
    std::memcpy(&matrix, rows, sizeof matrix);
    shader.SetMatrix(constant, &matrix);
}

inline CMatrix ViewProjection(tkx::IDevice& device)
{
    return CMatrix::Multiply(*device.GetViewMatrix(), *device.GetProjectionMatrix());
}

inline void SetRegister(tkx::IDevice& device, uint32_t reg, float x, float y, float z, float w = 0.0f)
{
    const float value[4] = {x, y, z, w};
    device.SetVertexShaderConstantF(reg, value, 1);
}

}  // namespace landscapeshader
