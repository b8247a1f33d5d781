// Shaders, their register files, lights and material of the OpenGL device.
#include "platform/d3d9gl/GlDevice.h"

namespace d3d9gl {

namespace {

// Takes the new reference before dropping the old one, so binding the same shader again can't
// destroy it. The slot already holds its new value when Release runs, so code reached from there
// never finds the old pointer in it. A null shader just empties the slot.
template <typename Shader>
void BindShader(Shader*& slot, Shader* shader)
{
    if (shader)
        shader->AddRef();
    Shader* old = slot;
    slot = shader;
    if (old)
        old->Release();
}

// Shared by both shader kinds; the caller gets the new object's first reference. The output is
// cleared before anything can fail, so after an error it holds null and not an old pointer. Code
// that Storage().Create refuses gives D3DERR_INVALIDCALL, and the half-made object goes through
// Release like any other shader.
template <typename Shader, typename Interface>
HRESULT CreateShader(GlDevice& device, const uint32_t* code, ShaderStage stage, Interface** out)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (!device.Activate())
        return D3DERR_DEVICELOST;
    auto* shader = new Shader(device);
    if (!shader->Storage().Create(code, stage)) {
        shader->Release();
        return D3DERR_INVALIDCALL;
    }
    *out = shader;
    return D3D_OK;
}

}  // namespace

HRESULT GlDevice::CreateVertexShader(const uint32_t* code, IDirect3DVertexShader9** shader)
{
    return CreateShader<GlVertexShader>(*this, code, ShaderStage::Vertex, shader);
}

HRESULT GlDevice::CreatePixelShader(const uint32_t* code, IDirect3DPixelShader9** shader)
{
    return CreateShader<GlPixelShader>(*this, code, ShaderStage::Pixel, shader);
}

// Only the layer's own shaders are ever made by this device, so the casts hold.
HRESULT GlDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    // Setting the bound shader again returns early and leaves m_programInputs alone, so it doesn't
    // count as a program change.
    if (m_vertexShader == shader)
        return D3D_OK;
    BindShader(m_vertexShader, static_cast<GlVertexShader*>(shader));
    ++m_programInputs;
    return D3D_OK;
}

HRESULT GlDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    if (m_pixelShader == shader)
        return D3D_OK;
    BindShader(m_pixelShader, static_cast<GlPixelShader*>(shader));
    ++m_programInputs;
    return D3D_OK;
}

// The twelve constant methods pass their arguments and result straight through to the register
// file of their stage; ranges and null pointers aren't checked here. Unlike SetLight, they touch
// neither change counter: UseShaderPrograms hands both register files over at each use.
HRESULT GlDevice::SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count)
{
    return m_vertexRegisters.SetF(start, data, count);
}

HRESULT GlDevice::SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count)
{
    return m_vertexRegisters.SetI(start, data, count);
}

HRESULT GlDevice::SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count)
{
    return m_vertexRegisters.SetB(start, data, count);
}

HRESULT GlDevice::SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count)
{
    return m_pixelRegisters.SetF(start, data, count);
}

HRESULT GlDevice::SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count)
{
    return m_pixelRegisters.SetI(start, data, count);
}

HRESULT GlDevice::SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count)
{
    return m_pixelRegisters.SetB(start, data, count);
}

HRESULT GlDevice::GetVertexShaderConstantF(uint32_t start, float* data, uint32_t count)
{
    return m_vertexRegisters.GetF(start, data, count);
}

HRESULT GlDevice::GetVertexShaderConstantI(uint32_t start, int32_t* data, uint32_t count)
{
    return m_vertexRegisters.GetI(start, data, count);
}

HRESULT GlDevice::GetVertexShaderConstantB(uint32_t start, BOOL* data, uint32_t count)
{
    return m_vertexRegisters.GetB(start, data, count);
}

HRESULT GlDevice::GetPixelShaderConstantF(uint32_t start, float* data, uint32_t count)
{
    return m_pixelRegisters.GetF(start, data, count);
}

HRESULT GlDevice::GetPixelShaderConstantI(uint32_t start, int32_t* data, uint32_t count)
{
    return m_pixelRegisters.GetI(start, data, count);
}

HRESULT GlDevice::GetPixelShaderConstantB(uint32_t start, BOOL* data, uint32_t count)
{
    return m_pixelRegisters.GetB(start, data, count);
}

// Two counters tell what a change affects: m_programInputs for what selects a program,
// m_uniformInputs for values fed to it. Moving a point light bumps only the second; turning it
// into a directional light bumps both.
HRESULT GlDevice::SetLight(uint32_t index, const D3DLIGHT9* light)
{
    if (index >= kLights || !light)
        return D3DERR_INVALIDCALL;
    // A light's kind is part of the generated code's key.
    if (m_lights[index].Type != light->Type)
        ++m_programInputs;
    m_lights[index] = *light;
    ++m_uniformInputs;
    return D3D_OK;
}

HRESULT GlDevice::LightEnable(uint32_t index, BOOL enable)
{
    if (index >= kLights)
        return D3DERR_INVALIDCALL;
    // The BOOL is reduced to true or false before comparing, so enabling with 1 and then with 2 is
    // no change.
    if (m_lightEnabled[index] == (enable != 0))
        return D3D_OK;
    m_lightEnabled[index] = enable != 0;
    ++m_programInputs;
    return D3D_OK;
}

// A material holds only values, so a new one never counts as a program change.
HRESULT GlDevice::SetMaterial(const D3DMATERIAL9* material)
{
    if (!material)
        return D3DERR_INVALIDCALL;
    m_material = *material;
    ++m_uniformInputs;
    return D3D_OK;
}

// Needs both a vertex and a pixel shader; with either one unset it returns false before touching
// the context.
bool GlDevice::UseShaderPrograms()
{
    if (!m_vertexShader || !m_pixelShader || !Activate())
        return false;
    return m_programs.Use(&m_vertexShader->Storage(), &m_pixelShader->Storage(), m_vertexRegisters, m_pixelRegisters);
}

// Both program caches must drop what they built from this shader. The fixed one is given
// m_programs as well, as its entries are tied to that cache.
void GlDevice::ForgetShader(const GlShaderCode* shader)
{
    m_programs.Forget(shader);
    m_fixedPrograms.Forget(shader, m_programs);
}

// The bindings are let go even when no context can be made current, but the caches are cleared
// only with one, because OpenGL objects can be deleted only in a current context. The counter is
// bumped in both cases, so that no program chosen earlier passes for current.
void GlDevice::ReleaseShaders()
{
    BindShader(m_vertexShader, static_cast<GlVertexShader*>(nullptr));
    BindShader(m_pixelShader, static_cast<GlPixelShader*>(nullptr));
    if (Activate()) {
        m_programs.Clear();
        m_fixedPrograms.Clear();
    }
    ++m_programInputs;
}

}  // namespace d3d9gl
