// Shared vertex or pixel shader compiled from one function of a shader file for a profile
// (CDevice::LoadHlslShader). Constants are found by name and set through the shader; Apply
// binds it on the device. Each load is balanced by one Release.
#pragma once
#include "dxrender9/DeviceObject.h"

struct D3DMATRIX;

namespace tkx {

using ShaderConstantHandle = const char*;

// The profile indexes IDevice::LoadHlslShader takes.
enum HlslProfile : int { HLSL_VS_1_1 = 0, HLSL_VS_2_0 = 1, HLSL_PS_1_1 = 3, HLSL_PS_2_0 = 6 };

// One function of a shader file and the profile it is compiled for.
struct HlslShaderFile {
    const char* path;
    const char* entry;
    int profile;
};

class IHlslShader : public DeviceObject {
public:
    virtual int GetNumConstants() = 0;
    // Top-level constant, null when absent.
    virtual ShaderConstantHandle GetConstantByName(const char* name) = 0;
    virtual int32_t SetInt(ShaderConstantHandle constant, int value) = 0;
    virtual int32_t SetFloat(ShaderConstantHandle constant, float value) = 0;
    virtual int32_t SetVector(ShaderConstantHandle constant, float x, float y, float z, float w) = 0;
    // Sends x, y, z, 1.
    virtual int32_t SetVector3(ShaderConstantHandle constant, float x, float y, float z) = 0;
    virtual int32_t SetVectorDirect(ShaderConstantHandle constant, float x, float y, float z, float w) = 0;
    virtual int32_t SetMatrix(ShaderConstantHandle constant, const D3DMATRIX* matrix) = 0;
    virtual int32_t SetIntArray(ShaderConstantHandle constant, const int* values, int count) = 0;
    virtual int32_t SetFloatArray(ShaderConstantHandle constant, const float* values, int count) = 0;
    // Four floats per vector.
    virtual int32_t SetVectorArray(ShaderConstantHandle constant, const float* vectors, int count) = 0;
    virtual int32_t SetVectorArray2(ShaderConstantHandle constant, const float* vectors, int count) = 0;
    virtual int32_t SetMatrixArray(ShaderConstantHandle constant, const D3DMATRIX* matrices, int count) = 0;
    virtual int32_t SetMatrixPointerArray(ShaderConstantHandle constant, const D3DMATRIX* const* matrices,
                                          int count) = 0;
    // Binds the shader through the device's cached SetVertexShader / SetPixelShader.
    virtual void Apply() = 0;
};

}  // namespace tkx
