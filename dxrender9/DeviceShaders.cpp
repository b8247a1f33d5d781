// The device-wide side of the shaders: the macro list every shader is compiled with (and its
// store in shaderMacro0..7), the shared shader objects, their reload, the cached binding and
// the constant wrappers.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/shaders/assembly/AsmShaderImpl.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

constexpr int kShaderMacroVariables = 8;

// A null name counts as the empty one, since strcmp must not be given null.
bool SameName(const CStr& name, const char* other)
{
    return std::strcmp(name.c_str(), other ? other : "") == 0;
}

}  // namespace

// Builds the list anew: first the user's macros from the configuration, marked 1, then those
// derived from the device, marked 0. SetShaderMacro and RemoveShaderMacro leave the latter alone,
// and StoreShaderMacros doesn't write them out.
void CDevice::InitShaderMacros()
{
    m_shaderMacros.clear();
    EngineConfig* config = g_Kernel->GetEngineCfg();
    for (int i = 0; config && i < kShaderMacroVariables; ++i) {
        const CStr& text = config->shaderMacro[i].GetS();
        if (text.c_str()[0] == 0)
            continue;
        Vector<CStr> tokens;
        SplitString(text.c_str(), tokens, "(), ;\t");
        // Only a name and a value make a macro: "FOG 1" defines FOG as 1, while "FOG" alone is
        // skipped.
        if (tokens.size() == 2)
            m_shaderMacros.push_back({tokens[0], tokens[1], 1});
    }
    if (m_bNV3x)
        m_shaderMacros.push_back({"NV3x", "true", 0});
    if (m_features[FEATURE_DEPTH_TEXTURES])
        m_shaderMacros.push_back({"SUPPORT_DEPTH_TEXTURES", "true", 0});
    m_shaderMacros.push_back({"MAX_ANISOTROPY", FormatStr("%d", int(m_caps.MaxAnisotropy)), 0});
    // The division drops the remainder: 256 vertex constants give (256 - 20) / 9 = 26 instances.
    m_shaderMacros.push_back({"MAX_INSTANCES", FormatStr("%d", (int(m_caps.MaxVertexShaderConst) - 20) / 9), 0});
    RebuildShaderMacroArray();
}

// The array borrows its character pointers from the strings in m_shaderMacros, so it has to be
// rebuilt after every change to that list; otherwise it may point at freed text.
void CDevice::RebuildShaderMacroArray()
{
    m_shaderMacroArray.clear();
    // Taken by reference, as pointers into a copy would dangle after each step.
    for (const ShaderMacro& macro : m_shaderMacros)
        m_shaderMacroArray.push_back({macro.name.c_str(), macro.value.c_str()});
    // The array carries no count, so the null pair marks its end, as D3DX macro lists require.
    m_shaderMacroArray.push_back({nullptr, nullptr});
}

// Writes the user's macros into the slots from 0 up, in the "name value" form that
// InitShaderMacros splits again.
void CDevice::StoreShaderMacros()
{
    EngineConfig* config = g_Kernel->GetEngineCfg();
    if (!config)
        return;
    int i = 0;
    for (const ShaderMacro& macro : m_shaderMacros) {
        if (!macro.user || macro.name.c_str()[0] == 0)
            continue;
        // A ninth user macro stays in the list and is compiled with, but has no slot to be stored
        // in.
        if (!Assert(i < kShaderMacroVariables, "i < SHADERS_MACROS_NUM"))
            break;
        config->shaderMacro[i++].SetFromString((macro.name + " " + macro.value).c_str(), false);
    }
    // The slots left over are emptied, or a removed macro would come back with the next
    // InitShaderMacros.
    for (; i < kShaderMacroVariables; ++i)
        config->shaderMacro[i].SetFromString("", false);
}

void CDevice::SetShaderMacro(const ShaderMacro& macro)
{
    CheckRenderThread();
    for (ShaderMacro& existing : m_shaderMacros) {
        if (!SameName(existing.name, macro.name.c_str()))
            continue;
        // A device macro can't be overridden, and an unchanged value needs neither a rebuild nor a
        // store.
        if (!existing.user || SameName(existing.value, macro.value.c_str()))
            return;
        existing.value = macro.value;
        RebuildShaderMacroArray();
        StoreShaderMacros();
        return;
    }
    // A new name is always entered as a user macro, whatever the flag in the argument says.
    m_shaderMacros.push_back({macro.name, macro.value, 1});
    RebuildShaderMacroArray();
    StoreShaderMacros();
}

void CDevice::RemoveShaderMacro(const char* name)
{
    CheckRenderThread();
    for (auto it = m_shaderMacros.begin(); it != m_shaderMacros.end(); ++it) {
        if (!SameName(it->name, name))
            continue;
        if (!it->user)
            return;
        m_shaderMacros.erase(it);
        RebuildShaderMacroArray();
        StoreShaderMacros();
        // Leaves at once, because the erase has invalidated the iterator.
        return;
    }
}

// Skips the device call when the shader is already bound, so the statistics count real changes
// only. Code that binds a shader on the device directly would leave this cache out of step.
HRESULT CDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    if (shader == m_vertexShaderCache)
        return 0;
    ++m_frameStatistics.vertexShaderChanges;
    m_vertexShaderCache = shader;
    return m_pDevice ? m_pDevice->SetVertexShader(shader) : D3DERR_INVALIDCALL;
}

HRESULT CDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    if (shader == m_pixelShaderCache)
        return 0;
    ++m_frameStatistics.pixelShaderChanges;
    m_pixelShaderCache = shader;
    return m_pDevice ? m_pDevice->SetPixelShader(shader) : D3DERR_INVALIDCALL;
}

#define TKX_SHADER_CONSTANTS(Name, Type)                                                   \
    HRESULT CDevice::Name(uint32_t startRegister, const Type* data, uint32_t count)         \
    {                                                                                       \
        CheckRenderThread();                                                                \
        m_lastResult = m_pDevice ? m_pDevice->Name(startRegister, data, count) : D3DERR_INVALIDCALL; \
        return m_lastResult;                                                                \
    }
TKX_SHADER_CONSTANTS(SetVertexShaderConstantF, float)
TKX_SHADER_CONSTANTS(SetVertexShaderConstantI, int32_t)
TKX_SHADER_CONSTANTS(SetVertexShaderConstantB, BOOL)
TKX_SHADER_CONSTANTS(SetPixelShaderConstantF, float)
TKX_SHADER_CONSTANTS(SetPixelShaderConstantI, int32_t)
TKX_SHADER_CONSTANTS(SetPixelShaderConstantB, BOOL)
#undef TKX_SHADER_CONSTANTS

IHlslShader* CDevice::LoadHlslShader(const char* fileName, const char* entryName, int profile,
                                     const Vector<int>& compileSwitches)
{
    CheckRenderThread();
    Vector<int> switches = compileSwitches;
    std::sort(switches.begin(), switches.end());
    // The switches {5, 2, 5} become {2, 5}, and this list serves both the key and the compilation.
    switches.erase(std::unique(switches.begin(), switches.end()), switches.end());
    HlslShaderKey key;
    key.fileName = fileName;
    key.fileName.NormalizeBackslashPath();
    // Entry name and profile belong to the key, so one file can supply several shared shaders.
    key.entryName = entryName;
    key.profile = profile;
    key.switches = switches;
    const auto found = m_hlslShaders.find(key);
    if (found != m_hlslShaders.end()) {
        found->second->AddRef();
        return found->second;
    }
    auto* shader = new HlslShaderImpl(*this);
    if (!shader->LoadFromFile(fileName, entryName, profile, switches)) {
        delete shader;
        return nullptr;
    }
    // The count starts at 0, so this is the caller's reference; the map below stores the pointer
    // without one of its own.
    shader->AddRef();
    shader->SetRegistered(true);
    m_hlslShaders[key] = shader;
    return shader;
}

IAsmShader* CDevice::LoadAsmShader(const char* fileName, int type)
{
    CheckRenderThread();
    // Assembly shaders fill in only the file name and leave the other key fields at their
    // defaults, which lets UnregisterAsmShader rebuild the key from the name alone.
    HlslShaderKey key;
    key.fileName = fileName;
    key.fileName.NormalizeBackslashPath();
    const auto found = m_asmShaders.find(key);
    if (found != m_asmShaders.end()) {
        found->second->AddRef();
        return found->second;
    }
    auto* shader = new AsmShaderImpl(*this);
    if (!shader->LoadFromFile(fileName, type)) {
        delete shader;
        return nullptr;
    }
    shader->AddRef();
    shader->SetRegistered(true);
    m_asmShaders[key] = shader;
    return shader;
}

// Only drops the entry and releases nothing. It has to happen before the object is gone, or a
// later load would find a dangling pointer.
void CDevice::UnregisterHlslShader(const HlslShaderKey& key)
{
    m_hlslShaders.erase(key);
}

void CDevice::UnregisterAsmShader(const CStr& fileName)
{
    HlslShaderKey key;
    // Not normalised here, so the name must arrive in the form LoadAsmShader stored, or the entry
    // isn't found.
    key.fileName = fileName;
    m_asmShaders.erase(key);
}

// A shader loads its new code over the old only when the new code compiles and is created, so
// one load per shader is the trial and the reload at once; a failure keeps the old code.
bool CDevice::ReloadShaders()
{
    CheckRenderThread();
    bool result = true;
    for (auto& [key, shader] : m_asmShaders) {
        const CStr fileName = shader->FileName();
        // The load stands left of the && so that it runs even after an earlier failure; the other
        // way round, the first failure would keep all later shaders from reloading.
        result = shader->LoadFromFile(fileName.c_str(), shader->Type()) && result;
    }
    for (auto& [key, shader] : m_hlslShaders) {
        const CStr fileName = shader->FileName();
        const CStr entryName = shader->EntryName();
        const Vector<int> switches = shader->CompileParams();
        result = shader->LoadFromFile(fileName.c_str(), entryName.c_str(), shader->Profile(), switches) && result;
    }
    // Effects follow with their own trial step, again called before the earlier result is looked
    // at.
    result = ReloadEffects() && result;
    if (result)
        g_Kernel->Printf("d3d: Reloaded shaders ok");
    return result;
}

}  // namespace tkx
