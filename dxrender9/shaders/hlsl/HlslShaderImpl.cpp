/*
 * Compiles one function of a shader file for a profile and a set of switches, creates the device's
 * shader from it and sets its constants by handle. LoadFromFile reads the source, gathers the
 * macros, compiles and creates, and only then replaces the shader and constant table held so far.
 * The constant setters go through that table and return D3DERR_INVALIDCALL while there is none.
 * Key rebuilds the registry key from the stored load arguments, and the destructor unregisters
 * with it.
 */
#include "dxrender9/shaders/hlsl/HlslShaderImpl.h"

#include "Core/Kernel.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/shaders/CompileErrorText.h"
#include "dxrender9/shaders/ShaderInclude.h"
#include "dxrender9/shaders/ShaderSemantics.h"
#include "platform/d3d9gl/ShaderCompiler.h"

#include <cstring>

namespace tkx {

namespace {

// Indexed by profile number, so the order must match the list in the header and the HlslProfile
// values.
constexpr const char* kProfileNames[kHlslProfileCount] = {"vs_1_1", "vs_2_0", "unsupported", "ps_1_1", "ps_1_3",
                                                          "ps_1_4", "ps_2_0", "ps_2_a", "unsupported"};

// Positions in kProfileNames; LoadFromFile swaps the first for the second on NV3x devices.
constexpr int kPs20 = 6, kPs2a = 7;

}  // namespace

const char* HlslProfileName(int profile)
{
    // A number outside 0 to 8 gives the same text as slots 2 and 8, so the table is not read out
    // of bounds.
    return profile >= 0 && profile < kHlslProfileCount ? kProfileNames[profile] : "unsupported";
}

bool HlslShaderKey::operator<(const HlslShaderKey& other) const
{
    // Each field decides only when those before it are equal: for the same file and entry, profile
    // 1 sorts before 6 whatever the switches are. A field left out would make two variants count
    // as the same key.
    if (const int order = std::strcmp(fileName.c_str(), other.fileName.c_str()))
        return order < 0;
    if (const int order = std::strcmp(entryName.c_str(), other.entryName.c_str()))
        return order < 0;
    if (profile != other.profile)
        return profile < other.profile;
    return switches < other.switches;
}

HlslShaderImpl::~HlslShaderImpl()
{
    ReleaseD3DObjects();
    // Key reads only the stored names, profile and switches, so it still works after the device
    // objects are gone.
    if (m_registered)
        m_device.UnregisterHlslShader(Key());
}

HlslShaderKey HlslShaderImpl::Key() const
{
    HlslShaderKey key;
    key.fileName = m_fileName;
    // Only the copy is normalised; m_fileName keeps the spelling it was loaded with.
    key.fileName.NormalizeBackslashPath();
    key.entryName = m_entryName;
    key.profile = m_profile;
    key.switches = m_compileParams;
    return key;
}

void HlslShaderImpl::ReleaseD3DObjects()
{
    if (m_shader)
        m_shader->Release();
    if (m_constants)
        m_constants->Release();
    // Cleared so that a second call releases nothing twice, and so that the constant setters see
    // there is no table.
    m_shader = nullptr;
    m_constants = nullptr;
    m_constantCount = 0;
}

bool HlslShaderImpl::LoadFromFile(const char* fileName, const char* entryName, int profile, const Vector<int>& switches)
{
    m_fileName = fileName;
    m_compileParams = switches;
    m_entryName = entryName;
    m_profile = profile;
    Vector<char> source;
    if (!ReadShaderFile(fileName, source)) {
        g_Kernel->Printf("HlslShaderImpl: could not open shader file '%s'", fileName);
        return false;
    }
    // On NV3x devices a request for ps_2_0 (6) is compiled as ps_2_a (7). m_profile keeps 6, so
    // the registry key stays that of the request.
    const int compileProfile = profile == kPs20 && m_device.IsNV3x() ? kPs2a : profile;
    Vector<D3DXMACRO> macros;
    for (int id : switches) {
        // Ids other than 0 and 1 have no name and add no macro, though they stay part of the key.
        // The list {1} defines COMPILE_SUPPORT_SHADOWMAP as "true".
        if (id >= 0 && id < kCompileSwitchCount)
            macros.push_back({GetCompileSwitchName(id), "true"});
    }
    // The device's array ends at the first null name, and a null array adds nothing. Only the
    // pointers are copied, so the device's strings must stay in place until the compile is done.
    for (const D3DXMACRO* macro = m_device.GetShaderMacroArray(); macro && macro->Name; ++macro)
        macros.push_back(*macro);
    // The compiler finds the end of the list by this entry. As it is always added, a size of 1
    // means no macros, and null is passed instead of the list.
    macros.push_back({nullptr, nullptr});
    auxShaderInclude include;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* constants = nullptr;
    const HRESULT result = D3DXCompileShader(source.data(), uint32_t(source.size()),
                                             macros.size() > 1 ? macros.data() : nullptr, &include, entryName,
                                             HlslProfileName(compileProfile), 0, &code, &errors, &constants);
    if (Failed(result)) {
        g_Kernel->Printf("HlslShaderImpl: failed to load shader file '%s' with: %s", fileName, CompileErrorText(errors));
        if (errors)
            errors->Release();
        return false;
    }
    IDirect3DDevice9* device = m_device.GetD3DDevice();
    const auto* words = static_cast<const uint32_t*>(code->GetBufferPointer());
    // Stays a failure when there is no device, so the check below catches that case too.
    HRESULT created = D3DERR_INVALIDCALL;
    IUnknownD3D* shader = nullptr;
    // Tests the requested profile; the swap from 6 to 7 stays among the pixel profiles, so
    // compileProfile would take the same branch.
    if (IsVertexProfile(profile)) {
        IDirect3DVertexShader9* vertex = nullptr;
        created = device ? device->CreateVertexShader(words, &vertex) : created;
        shader = vertex;
    } else {
        IDirect3DPixelShader9* pixel = nullptr;
        created = device ? device->CreatePixelShader(words, &pixel) : created;
        shader = pixel;
    }
    code->Release();
    if (Failed(created) || !shader) {
        g_Kernel->Printf("HlslShaderImpl: could not create the shader of file '%s'", fileName);
        constants->Release();
        return false;
    }
    // The old shader and table go only once their successors exist. This call clears the three
    // fields, so it must come before the new values are stored.
    ReleaseD3DObjects();
    m_shader = shader;
    m_constants = constants;
    D3DXCONSTANTTABLE_DESC desc;
    m_constants->GetDesc(&desc);
    m_constantCount = int(desc.Constants);
    // Writes the default values of the constants to the device now, before Apply has bound the
    // shader.
    m_constants->SetDefaults(device);
    return true;
}

ShaderConstantHandle HlslShaderImpl::GetConstantByName(const char* name)
{
    // The null parent asks for a top-level constant. A handle belongs to the table that gave it,
    // so look it up again after a reload.
    return m_constants ? m_constants->GetConstantByName(nullptr, name) : nullptr;
}

int32_t HlslShaderImpl::SetInt(ShaderConstantHandle constant, int value)
{
    return m_constants ? m_constants->SetInt(m_device.GetD3DDevice(), constant, value) : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetFloat(ShaderConstantHandle constant, float value)
{
    return m_constants ? m_constants->SetFloat(m_device.GetD3DDevice(), constant, value) : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetVector(ShaderConstantHandle constant, float x, float y, float z, float w)
{
    const D3DXVECTOR4 vector = {x, y, z, w};
    return m_constants ? m_constants->SetVector(m_device.GetD3DDevice(), constant, &vector) : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetVector3(ShaderConstantHandle constant, float x, float y, float z)
{
    return SetVector(constant, x, y, z, 1.0f);
}

int32_t HlslShaderImpl::SetVectorDirect(ShaderConstantHandle constant, float x, float y, float z, float w)
{
    return SetVector(constant, x, y, z, w);
}

int32_t HlslShaderImpl::SetMatrix(ShaderConstantHandle constant, const D3DMATRIX* matrix)
{
    return m_constants ? m_constants->SetMatrix(m_device.GetD3DDevice(), constant, matrix) : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetIntArray(ShaderConstantHandle constant, const int* values, int count)
{
    // A negative count is refused before the cast, which would turn -1 into 4294967295 elements.
    // The other array setters keep the same rule.
    return m_constants && count >= 0 ? m_constants->SetIntArray(m_device.GetD3DDevice(), constant, values, uint32_t(count))
                                     : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetFloatArray(ShaderConstantHandle constant, const float* values, int count)
{
    return m_constants && count >= 0
               ? m_constants->SetFloatArray(m_device.GetD3DDevice(), constant, values, uint32_t(count))
               : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetVectorArray(ShaderConstantHandle constant, const float* vectors, int count)
{
    // The floats are read as four-float vectors, so count is in vectors: a count of 3 reads 12
    // floats.
    return m_constants && count >= 0
               ? m_constants->SetVectorArray(m_device.GetD3DDevice(), constant,
                                             reinterpret_cast<const D3DXVECTOR4*>(vectors), uint32_t(count))
               : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetVectorArray2(ShaderConstantHandle constant, const float* vectors, int count)
{
    return SetVectorArray(constant, vectors, count);
}

int32_t HlslShaderImpl::SetMatrixArray(ShaderConstantHandle constant, const D3DMATRIX* matrices, int count)
{
    return m_constants && count >= 0
               ? m_constants->SetMatrixArray(m_device.GetD3DDevice(), constant, matrices, uint32_t(count))
               : D3DERR_INVALIDCALL;
}

int32_t HlslShaderImpl::SetMatrixPointerArray(ShaderConstantHandle constant, const D3DMATRIX* const* matrices, int count)
{
    return m_constants && count >= 0
               ? m_constants->SetMatrixPointerArray(m_device.GetD3DDevice(), constant, matrices, uint32_t(count))
               : D3DERR_INVALIDCALL;
}

void HlslShaderImpl::Apply()
{
    // Follows the same profile test as the creation in LoadFromFile, so the cast fits the
    // interface made there. A profile outside 0 to 2 counts as pixel.
    if (IsVertexProfile(m_profile))
        m_device.SetVertexShader(static_cast<IDirect3DVertexShader9*>(m_shader));
    else
        m_device.SetPixelShader(static_cast<IDirect3DPixelShader9*>(m_shader));
}

}  // namespace tkx
