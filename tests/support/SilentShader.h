// A shader object that takes every constant and logs nothing, for devices of tests whose code
// only needs its shaders to exist; ShaderStore hands them out and keeps them for the device's
// life.
#pragma once
#include "dxrender9/shaders/IHlslShader.h"

#include <memory>
#include <vector>

namespace test {

class SilentShader final : public tkx::IHlslShader {
public:
    bool IsValid() override { return true; }
    int GetNumConstants() override { return 0; }
    tkx::ShaderConstantHandle GetConstantByName(const char*) override { return nullptr; }
    int32_t SetInt(tkx::ShaderConstantHandle, int) override { return 0; }
    int32_t SetFloat(tkx::ShaderConstantHandle, float) override { return 0; }
    int32_t SetVector(tkx::ShaderConstantHandle, float, float, float, float) override { return 0; }
    int32_t SetVector3(tkx::ShaderConstantHandle, float, float, float) override { return 0; }
    int32_t SetVectorDirect(tkx::ShaderConstantHandle, float, float, float, float) override { return 0; }
    int32_t SetMatrix(tkx::ShaderConstantHandle, const D3DMATRIX*) override { return 0; }
    int32_t SetIntArray(tkx::ShaderConstantHandle, const int*, int) override { return 0; }
    int32_t SetFloatArray(tkx::ShaderConstantHandle, const float*, int) override { return 0; }
    int32_t SetVectorArray(tkx::ShaderConstantHandle, const float*, int) override { return 0; }
    int32_t SetVectorArray2(tkx::ShaderConstantHandle, const float*, int) override { return 0; }
    int32_t SetMatrixArray(tkx::ShaderConstantHandle, const D3DMATRIX*, int) override { return 0; }
    int32_t SetMatrixPointerArray(tkx::ShaderConstantHandle, const D3DMATRIX* const*, int) override { return 0; }
    void Apply() override {}
};

class SilentShaderStore {
public:
    // A new shader with one reference for the caller; the store keeps its own.
    tkx::IHlslShader* Make()
    {
        m_shaders.push_back(std::make_unique<SilentShader>());
        m_shaders.back()->AddRef();
        m_shaders.back()->AddRef();
        return m_shaders.back().get();
    }

private:
    std::vector<std::unique_ptr<SilentShader>> m_shaders;
};

}  // namespace test
