/*
 * Assembles a shader file, creates the device's vertex or pixel shader from the code and binds it
 * on request. LoadFromFile takes over the new shader only after each step has succeeded, and Apply
 * picks the device call by the stored type. The destructor gives up the shader and, if the object
 * was registered, removes its registry entry.
 */
#include "dxrender9/shaders/assembly/AsmShaderImpl.h"

#include "Core/Kernel.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/shaders/ShaderInclude.h"
#include "platform/d3d9gl/ShaderCompiler.h"

namespace tkx {

AsmShaderImpl::~AsmShaderImpl()
{
    ReleaseD3DObjects();
    if (m_registered) {
        // The registry uses the normalised name while m_fileName keeps the caller's spelling, so
        // the key is rebuilt on a copy.
        CStr key = m_fileName;
        key.NormalizeBackslashPath();
        m_device.UnregisterAsmShader(key);
    }
}

void AsmShaderImpl::ReleaseD3DObjects()
{
    if (m_shader)
        m_shader->Release();
    m_shader = nullptr;
}

bool AsmShaderImpl::LoadFromFile(const char* fileName, int type)
{
    m_fileName = fileName;
    m_type = type;
    Vector<char> source;
    if (!ReadShaderFile(fileName, source)) {
        g_Kernel->Printf("AsmShaderImpl: could not open shader file '%s'", fileName);
        return false;
    }
    auxShaderInclude include;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    if (Failed(D3DXAssembleShader(source.data(), uint32_t(source.size()), &include, type, 0, &code, &errors))) {
        g_Kernel->Printf("AsmShaderImpl: failed to compile shader file '%s' with: %s", fileName,
                         errors ? static_cast<const char*>(errors->GetBufferPointer()) : "No D3DX error message.");
        if (errors)
            errors->Release();
        return false;
    }
    IDirect3DDevice9* device = m_device.GetD3DDevice();
    const auto* words = static_cast<const uint32_t*>(code->GetBufferPointer());
    // Starts as a failure, so a null device ends in the error path below.
    HRESULT created = D3DERR_INVALIDCALL;
    IUnknownD3D* shader = nullptr;
    if (type != 0) {
        IDirect3DPixelShader9* pixel = nullptr;
        created = device ? device->CreatePixelShader(words, &pixel) : created;
        shader = pixel;
    } else {
        IDirect3DVertexShader9* vertex = nullptr;
        created = device ? device->CreateVertexShader(words, &vertex) : created;
        shader = vertex;
    }
    // Released before the result is tested, so success and failure both free it.
    code->Release();
    if (Failed(created) || !shader) {
        g_Kernel->Printf("AsmShaderImpl: could not create the shader of file '%s'", fileName);
        return false;
    }
    ReleaseD3DObjects();
    m_shader = shader;
    return true;
}

void AsmShaderImpl::Apply()
{
    // m_shader is held as the common base, so the stored type decides the cast, by the same test
    // against 0 as in LoadFromFile.
    if (m_type == 0)
        m_device.SetVertexShader(static_cast<IDirect3DVertexShader9*>(m_shader));
    else
        m_device.SetPixelShader(static_cast<IDirect3DPixelShader9*>(m_shader));
}

}  // namespace tkx
