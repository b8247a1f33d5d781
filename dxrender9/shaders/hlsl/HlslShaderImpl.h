// A shader compiled from one function of a shader file for a profile, with switches; made and
// shared by CDevice::LoadHlslShader, registered under its key while it lives.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/shaders/IHlslShader.h"

class ID3DXConstantTable;
class IUnknownD3D;

namespace tkx {

class CDevice;

// Profile indexes: 0 vs_1_1, 1 vs_2_0, 2 unsupported (vertex); 3 ps_1_1, 4 ps_1_3, 5 ps_1_4,
// 6 ps_2_0, 7 ps_2_a, 8 unsupported (pixel).
constexpr int kHlslProfileCount = 9;
const char* HlslProfileName(int profile);
inline bool IsVertexProfile(int profile) { return profile >= 0 && profile <= 2; }

// File (normalised), entry, profile and sorted switches.
struct HlslShaderKey {
    CStr fileName;
    CStr entryName;
    int profile = 0;
    Vector<int> switches;
    bool operator<(const HlslShaderKey& other) const;
};

class HlslShaderImpl : public IHlslShader {
public:
    explicit HlslShaderImpl(CDevice& device) : m_device(device) {}
    ~HlslShaderImpl() override;

    bool IsValid() override { return false; }
    int GetNumConstants() override { return m_constantCount; }
    ShaderConstantHandle GetConstantByName(const char* name) override;
    int32_t SetInt(ShaderConstantHandle constant, int value) override;
    int32_t SetFloat(ShaderConstantHandle constant, float value) override;
    int32_t SetVector(ShaderConstantHandle constant, float x, float y, float z, float w) override;
    int32_t SetVector3(ShaderConstantHandle constant, float x, float y, float z) override;
    int32_t SetVectorDirect(ShaderConstantHandle constant, float x, float y, float z, float w) override;
    int32_t SetMatrix(ShaderConstantHandle constant, const D3DMATRIX* matrix) override;
    int32_t SetIntArray(ShaderConstantHandle constant, const int* values, int count) override;
    int32_t SetFloatArray(ShaderConstantHandle constant, const float* values, int count) override;
    int32_t SetVectorArray(ShaderConstantHandle constant, const float* vectors, int count) override;
    int32_t SetVectorArray2(ShaderConstantHandle constant, const float* vectors, int count) override;
    int32_t SetMatrixArray(ShaderConstantHandle constant, const D3DMATRIX* matrices, int count) override;
    int32_t SetMatrixPointerArray(ShaderConstantHandle constant, const D3DMATRIX* const* matrices, int count) override;
    void Apply() override;

    // switches sorted without duplicates. False with a log line; the old code stays then.
    bool LoadFromFile(const char* fileName, const char* entryName, int profile, const Vector<int>& switches);
    bool LoadReserved(const char*, const char*, int, int) { return false; }
    // Gives up the layer's shader and constant table (the reload does before loading again).
    void ReleaseD3DObjects();
    HlslShaderKey Key() const;
    const CStr& FileName() const { return m_fileName; }
    const CStr& EntryName() const { return m_entryName; }
    int Profile() const { return m_profile; }
    const Vector<int>& CompileParams() const { return m_compileParams; }
    // Kept off the registry (the reload's trial object).
    void SetRegistered(bool registered) { m_registered = registered; }

private:
    CDevice& m_device;
    CStr m_fileName;
    Vector<int> m_compileParams;
    CStr m_entryName;
    int m_profile = 0;
    IUnknownD3D* m_shader = nullptr;
    ID3DXConstantTable* m_constants = nullptr;
    int m_constantCount = 0;
    bool m_registered = false;
};

}  // namespace tkx
