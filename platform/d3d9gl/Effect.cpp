// The effect runtime: parameters with their values, stages compiled and created once, and the
// pass loop that sends every state through the state manager.
#include "platform/d3d9gl/Effect.h"

#include "platform/Truncate.h"
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/EffectSource.h"
#include "platform/d3d9gl/ShaderCode.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <list>
#include <memory>

namespace d3d9gl {

namespace {

constexpr const char* kCreator = "d3d9gl effect";

// The stride of one element in 32-bit words. Textures and strings give 0, which Build raises to 1
// for Parameter::width so that the index arithmetic of the setters keeps a usable stride.
uint32_t WordsPerElement(EffectType type)
{
    switch (type) {
    case EffectType::Float2: return 2;
    case EffectType::Float3: return 3;
    case EffectType::Float4: return 4;
    case EffectType::Float4x4: return 16;
    case EffectType::Texture:
    case EffectType::String: return 0;
    default: return 1;
    }
}

// Decides how a stored word is read: float bits for these types, an integer for the others.
// NumberWord and WordNumber both ask here, so writing and reading agree.
bool IsFloat(EffectType type)
{
    return type == EffectType::Float || type == EffectType::Float2 || type == EffectType::Float3 ||
           type == EffectType::Float4 || type == EffectType::Float4x4;
}

// Null means that no uniform can be declared for the type. BuildStage skips such parameters; a
// texture reaches a stage through a sampler instead.
const char* GlslType(EffectType type)
{
    switch (type) {
    case EffectType::Bool: return "bool";
    case EffectType::Int: return "int";
    case EffectType::Float: return "float";
    case EffectType::Float2: return "vec2";
    case EffectType::Float3: return "vec3";
    case EffectType::Float4: return "vec4";
    case EffectType::Float4x4: return "mat4";
    default: return nullptr;
    }
}

uint32_t FloatWord(float value)
{
    // memcpy takes the bit pattern without breaking the aliasing rules that a pointer cast would
    // break: 1.0f becomes 0x3F800000.
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

float WordFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// The value stored for a number in a word of the given type.
uint32_t NumberWord(EffectType type, double value)
{
    if (IsFloat(type))
        return FloatWord(float(value));
    // A bool is compared with zero rather than truncated, so a fraction such as 0.5 still counts
    // as true and is stored as 1.
    if (type == EffectType::Bool)
        return value != 0.0 ? 1u : 0u;
    return platform::TruncateToWord(value);
}

double WordNumber(EffectType type, uint32_t word)
{
    // Words that are not floats are read as signed, so 0xFFFFFFFF gives -1. A double holds each
    // 32-bit integer and each float exactly, so nothing is lost on the way.
    return IsFloat(type) ? double(WordFloat(word)) : double(int32_t(word));
}

// True when the name occurs in the text as a whole word.
bool NamesWord(const std::string& text, const std::string& name)
{
    // The cast matters: isalnum is undefined for negative values, which a plain char can have for
    // bytes above 127.
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // A rejected hit moves the search on by one character. For "World" in "WorldView * World" the
    // first hit fails because a V follows it, and the second one answers true. The text is
    // searched raw, so a name inside a shader comment counts as well.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool before = at > 0 && isWord(text[at - 1]);
        const bool after = at + name.size() < text.size() && isWord(text[at + name.size()]);
        if (!before && !after)
            return true;
    }
    return false;
}

// Sets states on the device itself, for effects without a state manager.
class DirectStateManager final : public ID3DXEffectStateManager {
public:
    // The device pointer is borrowed. The object is a member of Effect, whose own reference keeps
    // the device alive for as long as this is used.
    explicit DirectStateManager(IDirect3DDevice9* device) : m_device(device) {}
    // The count is constant because the object lives and dies with its Effect; Release must not
    // delete it.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryInterface(const void*, void** object) override
    {
        // There is no other interface to hand out, so the caller's pointer is cleared before the
        // call fails.
        if (object)
            *object = nullptr;
        return E_UNEXPECTED;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override { return m_device->SetTransform(state, matrix); }
    HRESULT SetMaterial(const D3DMATERIAL9* material) override { return m_device->SetMaterial(material); }
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override { return m_device->SetLight(index, light); }
    HRESULT LightEnable(uint32_t index, BOOL enable) override { return m_device->LightEnable(index, enable); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override { return m_device->SetRenderState(state, value); }
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override { return m_device->SetTexture(stage, texture); }
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override
    {
        return m_device->SetTextureStageState(stage, type, value);
    }
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override
    {
        return m_device->SetSamplerState(sampler, type, value);
    }
    HRESULT SetNPatchMode(float segments) override { return m_device->SetNPatchMode(segments); }
    HRESULT SetFVF(uint32_t fvf) override { return m_device->SetFVF(fvf); }
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override { return m_device->SetVertexShader(shader); }
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        return m_device->SetVertexShaderConstantF(start, data, count);
    }
    HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override
    {
        return m_device->SetVertexShaderConstantI(start, data, count);
    }
    HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override
    {
        return m_device->SetVertexShaderConstantB(start, data, count);
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override { return m_device->SetPixelShader(shader); }
    HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        return m_device->SetPixelShaderConstantF(start, data, count);
    }
    HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override
    {
        return m_device->SetPixelShaderConstantI(start, data, count);
    }
    HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override
    {
        return m_device->SetPixelShaderConstantB(start, data, count);
    }

private:
    IDirect3DDevice9* m_device;
};

// Build fills the record vectors once, and the handles given out are addresses of their elements,
// so those vectors must not grow or be reordered afterwards. Setters only change stored values;
// the device sees them when BeginPass or CommitChanges runs ApplyPass. The order of calls is
// SetTechnique, Begin, then for each pass BeginPass, any setters with CommitChanges, and EndPass,
// and End after the last pass.
class Effect final : public Counted<ID3DXEffect> {
public:
    Effect(IDirect3DDevice9* device, ID3DXEffectPool* pool) : m_device(device), m_pool(pool), m_direct(device)
    {
        // The references on the device and the pool are held for the effect's whole life and given
        // back in the destructor.
        m_device->AddRef();
        if (m_pool)
            m_pool->AddRef();
    }

    // False with the error text for a parameter that can't join the pool; stage failures are
    // collected in warnings and leave their stage unusable.
    bool Build(EffectSource&& source, std::string& error, std::string& warnings);

    HRESULT GetDesc(D3DXEFFECT_DESC* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        desc->Creator = kCreator;
        desc->Parameters = uint32_t(m_parameters.size());
        desc->Techniques = uint32_t(m_techniques.size());
        // Stages that failed to compile are counted too, since Build keeps a record for each one.
        desc->Functions = uint32_t(m_stages.size());
        return D3D_OK;
    }
    D3DXHANDLE GetTechnique(uint32_t index) override
    {
        return index < m_techniques.size() ? Handle(&m_techniques[index]) : nullptr;
    }
    HRESULT GetTechniqueDesc(D3DXHANDLE handle, D3DXTECHNIQUE_DESC* desc) override
    {
        const Technique* technique = Find(m_techniques, handle);
        if (!technique || !desc)
            return D3DERR_INVALIDCALL;
        desc->Name = technique->name.c_str();
        desc->Passes = technique->passCount;
        desc->Annotations = technique->annotations.count;
        return D3D_OK;
    }
    HRESULT ValidateTechnique(D3DXHANDLE handle) override
    {
        const Technique* technique = Find(m_techniques, handle);
        if (!technique)
            return D3DERR_INVALIDCALL;
        // Nothing is compiled here. A negative stage index means that the pass names no stage of
        // that kind, and a null shader is what BuildStage leaves behind after a failure.
        for (uint32_t i = 0; i < technique->passCount; ++i) {
            const EffectPassSource& pass = m_passes[technique->firstPass + i].source;
            for (int stage : {pass.vertexStage, pass.pixelStage})
                if (stage >= 0 && !m_stages[size_t(stage)].shader)
                    return E_FAIL;
        }
        return D3D_OK;
    }
    HRESULT SetTechnique(D3DXHANDLE handle) override
    {
        Technique* technique = Find(m_techniques, handle);
        if (!technique)
            return D3DERR_INVALIDCALL;
        // Build selects no technique, so Begin refuses until this has been called once. A failed
        // call keeps the earlier choice.
        m_technique = technique;
        return D3D_OK;
    }
    D3DXHANDLE GetCurrentTechnique() override { return m_technique ? Handle(m_technique) : nullptr; }
    D3DXHANDLE GetParameter(D3DXHANDLE parent, uint32_t index) override
    {
        // Parameters have no child handles for array elements or members, so a request with a
        // parent gets null.
        return !parent && index < m_parameters.size() ? Handle(&m_parameters[index]) : nullptr;
    }
    D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) override
    {
        if (parent || !semantic)
            return nullptr;
        // Semantics match without regard to case and the first declaration wins. A parameter
        // without a semantic is passed over, even when the caller asks for an empty one.
        for (Parameter& parameter : m_parameters)
            if (!parameter.source.semantic.empty() && strcasecmp(parameter.source.semantic.c_str(), semantic) == 0)
                return Handle(&parameter);
        return nullptr;
    }
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) override
    {
        if (parent || !name)
            return nullptr;
        // Unlike semantics, names must match in case, as they do in the shader text.
        for (Parameter& parameter : m_parameters)
            if (parameter.source.name == name)
                return Handle(&parameter);
        return nullptr;
    }
    HRESULT GetParameterDesc(D3DXHANDLE handle, D3DXPARAMETER_DESC* desc) override;
    D3DXHANDLE GetAnnotation(D3DXHANDLE object, uint32_t index) override
    {
        // The index counts within the owner's own run of the shared list. With first 5 and count
        // 2, index 1 gives record 6 and index 2 gives null.
        const Range* range = AnnotationsOf(object);
        return range && index < range->count ? Handle(&m_annotations[range->first + index]) : nullptr;
    }
    D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) override
    {
        const Range* range = AnnotationsOf(object);
        // The null tests sit in the loop condition, so an unknown object or a null name falls
        // through to the null result.
        for (uint32_t i = 0; range && name && i < range->count; ++i)
            if (m_annotations[range->first + i].name == name)
                return Handle(&m_annotations[range->first + i]);
        return nullptr;
    }
    HRESULT GetBool(D3DXHANDLE handle, BOOL* value) override
    {
        double number = 0;
        if (!value || !ScalarOf(handle, number))
            return D3DERR_INVALIDCALL;
        *value = BOOL(platform::TruncateToInt(number));
        return D3D_OK;
    }
    HRESULT GetInt(D3DXHANDLE handle, int32_t* value) override
    {
        double number = 0;
        if (!value || !ScalarOf(handle, number))
            return D3DERR_INVALIDCALL;
        *value = platform::TruncateToInt(number);
        return D3D_OK;
    }
    HRESULT GetFloat(D3DXHANDLE handle, float* value) override
    {
        double number = 0;
        if (!value || !ScalarOf(handle, number))
            return D3DERR_INVALIDCALL;
        *value = float(number);
        return D3D_OK;
    }
    HRESULT GetString(D3DXHANDLE handle, const char** value) override
    {
        // Only annotations are searched, so the handle of a parameter is refused. The returned
        // text belongs to the effect and is valid while the effect lives.
        const EffectAnnotationSource* annotation = Find(m_annotations, handle);
        if (!annotation || !value || annotation->type != EffectType::String)
            return D3DERR_INVALIDCALL;
        *value = annotation->text.c_str();
        return D3D_OK;
    }
    HRESULT GetValue(D3DXHANDLE handle, void* data, uint32_t bytes) override
    {
        Parameter* parameter = Find(m_parameters, handle);
        if (!parameter || !data)
            return D3DERR_INVALIDCALL;
        // This reads the live value even while a block is being recorded. The copy stops at the
        // shorter of the buffer and the value: 64 bytes asked of a float4 fill 16 and leave the
        // other 48 untouched.
        const std::vector<uint32_t>& words = parameter->value->words;
        std::memcpy(data, words.data(), std::min<size_t>(bytes, words.size() * sizeof(uint32_t)));
        return D3D_OK;
    }

    // Any nonzero BOOL is reduced to 1 first, so setting a float parameter this way stores 1.0 and
    // not the caller's number.
    HRESULT SetBool(D3DXHANDLE handle, BOOL value) override { return SetScalar(handle, value != 0 ? 1.0 : 0.0); }
    HRESULT SetInt(D3DXHANDLE handle, int32_t value) override { return SetScalar(handle, value); }
    HRESULT SetFloat(D3DXHANDLE handle, float value) override { return SetScalar(handle, value); }
    HRESULT SetVector(D3DXHANDLE handle, const D3DXVECTOR4* vector) override
    {
        return vector ? SetVectorArray(handle, vector, 1) : D3DERR_INVALIDCALL;
    }
    HRESULT SetMatrix(D3DXHANDLE handle, const D3DMATRIX* matrix) override
    {
        // The address of the argument serves as an array of one matrix pointer, which lets the
        // single matrix share the array path.
        return matrix ? SetMatrixPointerArray(handle, &matrix, 1) : D3DERR_INVALIDCALL;
    }
    HRESULT SetTexture(D3DXHANDLE handle, IDirect3DBaseTexture9* texture) override
    {
        Parameter* parameter = Find(m_parameters, handle);
        if (!parameter || parameter->source.type != EffectType::Texture)
            return D3DERR_INVALIDCALL;
        // The write goes through Target, so during a recording the texture lands in the block and
        // the live value keeps its own.
        Target(*parameter).SetTexture(texture);
        return D3D_OK;
    }
    HRESULT SetIntArray(D3DXHANDLE handle, const int32_t* values, uint32_t count) override
    {
        return SetNumbers(handle, values, count);
    }
    HRESULT SetFloatArray(D3DXHANDLE handle, const float* values, uint32_t count) override
    {
        return SetNumbers(handle, values, count);
    }
    // Numbers into any parameter but a texture, converted to its type.
    template <class Number>
    HRESULT SetNumbers(D3DXHANDLE handle, const Number* values, uint32_t count)
    {
        Parameter* parameter = Find(m_parameters, handle);
        if (!parameter || !values || parameter->source.type == EffectType::Texture)
            return D3DERR_INVALIDCALL;
        std::vector<uint32_t>& words = Target(*parameter).words;
        // The count is in numbers, not elements, and the words are filled straight through. A
        // float3[2] has six words, so the first three numbers go to element 0 and a seventh is
        // ignored.
        for (size_t i = 0; i < count && i < words.size(); ++i)
            words[i] = NumberWord(parameter->source.type, values[i]);
        return D3D_OK;
    }
    HRESULT SetVectorArray(D3DXHANDLE handle, const D3DXVECTOR4* vectors, uint32_t count) override
    {
        Parameter* parameter = Find(m_parameters, handle);
        // Float vectors and plain floats pass; matrices have their own setters, and integer or
        // texture parameters are refused.
        if (!parameter || !vectors || !IsFloat(parameter->source.type) ||
            parameter->source.type == EffectType::Float4x4)
            return D3DERR_INVALIDCALL;
        const uint32_t width = parameter->width;
        std::vector<uint32_t>& words = Target(*parameter).words;
        // Elements are packed without padding, so element 1 of a float3 array starts at word 3.
        // Only whole elements are written, and vectors beyond the end of the array are dropped
        // without an error.
        for (size_t element = 0; element < count && (element + 1) * width <= words.size(); ++element) {
            const float components[4] = {vectors[element].x, vectors[element].y, vectors[element].z, vectors[element].w};
            // Components past the width are left out: a float3 takes x, y and z, and a plain float
            // takes x alone.
            for (uint32_t i = 0; i < width; ++i)
                words[element * width + i] = FloatWord(components[i]);
        }
        return D3D_OK;
    }
    HRESULT SetMatrixArray(D3DXHANDLE handle, const D3DMATRIX* matrices, uint32_t count) override
    {
        // Both array forms go through SetMatrices and differ only in how an element index becomes
        // a matrix address.
        return matrices ? SetMatrices(handle, count, [matrices](size_t element) { return &matrices[element]; })
                        : D3DERR_INVALIDCALL;
    }
    HRESULT SetMatrixPointerArray(D3DXHANDLE handle, const D3DMATRIX* const* matrices, uint32_t count) override
    {
        return matrices ? SetMatrices(handle, count, [matrices](size_t element) { return matrices[element]; })
                        : D3DERR_INVALIDCALL;
    }
    // The matrices (element -> matrix, null skipped) into a float4x4 parameter.
    template <class MatrixOf>
    HRESULT SetMatrices(D3DXHANDLE handle, uint32_t count, MatrixOf matrixOf)
    {
        Parameter* parameter = Find(m_parameters, handle);
        if (!parameter || parameter->source.type != EffectType::Float4x4)
            return D3DERR_INVALIDCALL;
        std::vector<uint32_t>& words = Target(*parameter).words;
        // Sixteen words make one matrix, and matrices beyond the parameter's array are ignored. A
        // parameter that is not an array takes just the first.
        for (size_t element = 0; element < count && (element + 1) * 16 <= words.size(); ++element) {
            // The rows are stored as the caller has them; UploadConstants turns them into columns.
            // A null pointer leaves that element with its former value.
            if (const D3DMATRIX* matrix = matrixOf(element))
                std::memcpy(&words[element * 16], matrix->m, 16 * sizeof(uint32_t));
        }
        return D3D_OK;
    }

    HRESULT Begin(uint32_t* passes, uint32_t) override
    {
        // The flags argument is unused. Neither Begin nor End saves or restores device state, so
        // what the passes set stays on the device.
        if (!m_technique)
            return D3DERR_INVALIDCALL;
        if (passes)
            *passes = m_technique->passCount;
        m_inBegin = true;
        return D3D_OK;
    }
    HRESULT BeginPass(uint32_t index) override
    {
        if (!m_inBegin || !m_technique || index >= m_technique->passCount)
            return D3DERR_INVALIDCALL;
        // The pass stays current until EndPass or End so that CommitChanges knows what to repeat.
        // The index is relative to the technique: with firstPass 2, index 1 is record 3.
        m_pass = &m_passes[m_technique->firstPass + index];
        ApplyPass(*m_pass, false);
        return D3D_OK;
    }
    HRESULT CommitChanges() override
    {
        // Values set after BeginPass reach the device only through this call, so it belongs before
        // the draw that needs them.
        if (!m_pass)
            return D3DERR_INVALIDCALL;
        ApplyPass(*m_pass, true);
        return D3D_OK;
    }
    HRESULT EndPass() override
    {
        if (!m_pass)
            return D3DERR_INVALIDCALL;
        // Only the note of the current pass is dropped; the device keeps the states that the pass
        // set.
        m_pass = nullptr;
        return D3D_OK;
    }
    HRESULT End() override
    {
        if (!m_inBegin)
            return D3DERR_INVALIDCALL;
        m_inBegin = false;
        // The pass is cleared here as well, so CommitChanges fails after End even when EndPass was
        // left out.
        m_pass = nullptr;
        return D3D_OK;
    }

    // A deleted block's storage waits among the spare blocks for the next recording.
    HRESULT BeginParameterBlock() override
    {
        // Recordings do not nest, because Target knows a single current block.
        if (m_recording)
            return D3DERR_INVALIDCALL;
        // splice moves the list node itself, so a reused block keeps its address and the storage
        // of its old entries.
        if (m_spareBlocks.empty())
            m_blocks.emplace_back();
        else
            m_blocks.splice(m_blocks.end(), m_spareBlocks, m_spareBlocks.begin());
        m_recording = &m_blocks.back();
        // Only the count is reset. The old entries stay in the vector, and Target overwrites them
        // one by one.
        m_recording->count = 0;
        // A new serial makes the recordedIn marks of all parameters stale at once, with no walk
        // over them. It is raised before the first use, so it never equals the initial 0 of a
        // parameter that has not been recorded.
        ++m_recordingSerial;
        return D3D_OK;
    }
    D3DXHANDLE EndParameterBlock() override
    {
        // The handle is the block's address, which holds because list nodes do not move. Without
        // an open recording the result is null.
        Block* block = m_recording;
        m_recording = nullptr;
        return block ? reinterpret_cast<D3DXHANDLE>(block) : nullptr;
    }
    HRESULT ApplyParameterBlock(D3DXHANDLE handle) override
    {
        Block* block = FindBlock(handle);
        // The block being recorded is refused, since its entries are still being gathered.
        if (!block || block == m_recording)
            return D3DERR_INVALIDCALL;
        // Values are copied straight into the live parameters, past Target, so applying one block
        // while another is recorded adds nothing to the open one. The device is not touched; the
        // values go out with the next BeginPass or CommitChanges. A value shared through a pool
        // changes for the other effects too.
        for (size_t i = 0; i < block->count; ++i)
            *block->values[i].first->value = block->values[i].second;
        return D3D_OK;
    }
    HRESULT DeleteParameterBlock(D3DXHANDLE handle) override
    {
        for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
            if (reinterpret_cast<D3DXHANDLE>(&*it) == handle && &*it != m_recording) {
                // The recorded textures are released now; the words keep their storage.
                for (size_t i = 0; i < it->count; ++i)
                    it->values[i].second.SetTexture(nullptr);
                it->count = 0;
                // The node goes to the front of the spare list, where BeginParameterBlock takes
                // its next one. FindBlock no longer sees it, so the old handle is refused until a
                // later recording reuses the block and gives out the same address.
                m_spareBlocks.splice(m_spareBlocks.begin(), m_blocks, it);
                return D3D_OK;
            }
        }
        return D3DERR_INVALIDCALL;
    }
    // Counts the blocks not yet deleted, including one still being recorded; spare blocks are left
    // out.
    size_t BlockCount() const { return m_blocks.size(); }

    HRESULT SetStateManager(ID3DXEffectStateManager* manager) override
    {
        // The new manager is referenced before the old one is released. Setting the same manager
        // twice could otherwise drop its last reference between the two steps.
        if (manager)
            manager->AddRef();
        if (m_manager)
            m_manager->Release();
        m_manager = manager;
        return D3D_OK;
    }
    // Nothing of an effect lives in memory that a reset loses.
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

private:
    // A run of records in m_annotations; parameters, techniques and passes each own one.
    struct Range {
        uint32_t first = 0, count = 0;
    };
    struct Parameter {
        EffectParameterSource source;
        // Held by pointer because a pool can give the same value to several effects; without a
        // pool the effect is the only owner.
        std::shared_ptr<EffectParameterValue> value;
        uint32_t width = 1;  // words per element
        Range annotations;
        // The recording that holds a copy of the value (its serial) and the copy's entry.
        uint64_t recordedIn = 0;
        size_t recordedAt = 0;
    };
    // Ties a shader constant to the index of the parameter with the same name, so that no names
    // are compared while drawing.
    struct Upload {
        int parameter;
        ShaderConstant constant;
    };
    struct Stage {
        EffectStageSource source;
        // The reference from the device's create call, released in the destructor. It stays null
        // when the stage failed, and source.stage tells which shader interface it is.
        IUnknownD3D* shader = nullptr;
        std::vector<Upload> uploads;
        // Indices into m_samplers of the samplers the text names; the same index is the texture
        // unit.
        std::vector<int> samplers;
    };
    struct Pass {
        EffectPassSource source;
        Range annotations;
    };
    struct Technique {
        std::string name;
        Range annotations;
        // The technique's passes lie next to each other in m_passes, starting at firstPass.
        uint32_t firstPass = 0, passCount = 0;
    };
    // The first count entries are recorded values; entries past them keep their storage.
    struct Block {
        // The pointers lead into m_parameters, so they hold only because that vector is not
        // changed after Build.
        std::vector<std::pair<Parameter*, EffectParameterValue>> values;
        size_t count = 0;
    };

    ~Effect() override
    {
        for (Stage& stage : m_stages)
            if (stage.shader)
                stage.shader->Release();
        if (m_manager)
            m_manager->Release();
        // The values are let go while the pool and the device are still referenced, so the
        // parameters are gone before either reference is given back.
        m_parameters.clear();
        if (m_pool)
            m_pool->Release();
        m_device->Release();
    }

    template <class T> static D3DXHANDLE Handle(T* record) { return reinterpret_cast<D3DXHANDLE>(record); }
    // The record a handle points at, null unless it is one of the vector's records.
    template <class T> static T* Find(std::vector<T>& records, D3DXHANDLE handle)
    {
        // The handle is checked by its address alone and is not followed until it proves to be the
        // start of a record in this vector. That lets callers try one handle against several
        // vectors. With 64-byte records, an offset of 128 is record 2 and an offset of 130 is
        // refused.
        const auto address = reinterpret_cast<uintptr_t>(handle);
        const auto first = reinterpret_cast<uintptr_t>(records.data());
        if (!handle || records.empty() || address < first || address >= first + records.size() * sizeof(T) ||
            (address - first) % sizeof(T) != 0)
            return nullptr;
        return &records[(address - first) / sizeof(T)];
    }
    Block* FindBlock(D3DXHANDLE handle)
    {
        for (Block& block : m_blocks)
            if (reinterpret_cast<D3DXHANDLE>(&block) == handle)
                return &block;
        return nullptr;
    }
    const Range* AnnotationsOf(D3DXHANDLE object)
    {
        // The record vectors occupy separate memory, so a handle can match only one of them and
        // the order of the tests does not matter.
        if (const Technique* technique = Find(m_techniques, object))
            return &technique->annotations;
        if (const Pass* pass = Find(m_passes, object))
            return &pass->annotations;
        if (const Parameter* parameter = Find(m_parameters, object))
            return &parameter->annotations;
        return nullptr;
    }
    Range AddAnnotations(const std::vector<EffectAnnotationSource>& annotations)
    {
        // The start must be read before the insert, which moves the end of the list.
        Range range{uint32_t(m_annotations.size()), uint32_t(annotations.size())};
        m_annotations.insert(m_annotations.end(), annotations.begin(), annotations.end());
        return range;
    }
    bool ScalarOf(D3DXHANDLE handle, double& number)
    {
        // An annotation gives its float or integer field and a parameter gives its first word, so
        // an array or vector answers with its first component. Texture parameters have no words
        // and strings have no number, so both fail.
        if (const EffectAnnotationSource* annotation = Find(m_annotations, handle)) {
            if (annotation->type == EffectType::String)
                return false;
            number = annotation->type == EffectType::Float ? annotation->floatValue : annotation->intValue;
            return true;
        }
        const Parameter* parameter = Find(m_parameters, handle);
        if (!parameter || parameter->value->words.empty())
            return false;
        number = WordNumber(parameter->source.type, parameter->value->words[0]);
        return true;
    }
    // Where a setter writes: the value, or its copy in the block being recorded.
    EffectParameterValue& Target(Parameter& parameter)
    {
        // Outside a recording the setters write the live value. Inside one they write only the
        // block's copy, and the live value changes when the block is applied.
        if (!m_recording)
            return *parameter.value;
        Block& block = *m_recording;
        // A second write to the same parameter in one recording goes to the entry it already has,
        // so each parameter appears in the block once.
        if (parameter.recordedIn == m_recordingSerial)
            return block.values[parameter.recordedAt].second;
        parameter.recordedIn = m_recordingSerial;
        parameter.recordedAt = block.count;
        // The entry starts as a copy of the whole live value, because a setter may write just part
        // of it: setting one number of a float4 must leave the other three defined. Entries left
        // from an earlier use of the block are overwritten before the vector grows.
        if (block.count == block.values.size()) {
            block.values.emplace_back(&parameter, *parameter.value);
        } else {
            auto& [recorded, value] = block.values[block.count];
            recorded = &parameter;
            value = *parameter.value;
        }
        // The reference is good until the next call, which may grow the vector and move the
        // entries. The setters use it at once and do not keep it.
        return block.values[block.count++].second;
    }
    HRESULT SetScalar(D3DXHANDLE handle, double value)
    {
        Parameter* parameter = Find(m_parameters, handle);
        // A width of 1 admits bool, int and float. For an array of these, only element 0 is
        // written.
        if (!parameter || parameter->width != 1 || parameter->source.type == EffectType::Texture)
            return D3DERR_INVALIDCALL;
        Target(*parameter).words[0] = NumberWord(parameter->source.type, value);
        return D3D_OK;
    }

    bool BuildStage(Stage& stage, std::string& warnings);
    void ApplyPass(const Pass& pass, bool commit);
    void ApplyAssignment(const EffectAssignment& assignment, D3DLIGHT9* lights, bool* lightSet, D3DMATERIAL9& material,
                         bool& materialSet);
    uint32_t StateWord(const EffectAssignment& assignment) const;
    void UploadConstants(const Stage& stage);

    // Looked up at the start of each use, so a manager set between passes serves the next call.
    ID3DXEffectStateManager& Manager() { return m_manager ? *m_manager : m_direct; }

    IDirect3DDevice9* m_device;
    ID3DXEffectPool* m_pool;
    DirectStateManager m_direct;
    ID3DXEffectStateManager* m_manager = nullptr;
    std::vector<Parameter> m_parameters;
    std::vector<EffectAnnotationSource> m_annotations;
    std::vector<EffectSamplerSource> m_samplers;
    std::vector<Stage> m_stages;
    std::vector<Pass> m_passes;
    std::vector<Technique> m_techniques;
    // A name and its value share an index. The strings are kept here because D3DXMACRO holds only
    // pointers to them.
    std::vector<std::string> m_macroNames, m_macroValues;
    Technique* m_technique = nullptr;
    // Points into m_passes while a pass is open and is null otherwise.
    const Pass* m_pass = nullptr;
    bool m_inBegin = false;
    // Lists rather than vectors, because block handles and m_recording are node addresses that
    // must survive other blocks being added or deleted.
    std::list<Block> m_blocks;
    std::list<Block> m_spareBlocks;
    Block* m_recording = nullptr;
    uint64_t m_recordingSerial = 0;
    // The registers UploadConstants builds, kept for the next upload.
    std::vector<float> m_uploadFloats;
    std::vector<int32_t> m_uploadInts;
};

HRESULT Effect::GetParameterDesc(D3DXHANDLE handle, D3DXPARAMETER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DXPARAMETER_DESC();
    EffectType type;
    // Annotations and parameters share this call. An annotation fills in only its name and shape;
    // the other fields keep their defaults. The name pointers belong to the effect.
    if (const EffectAnnotationSource* annotation = Find(m_annotations, handle)) {
        desc->Name = annotation->name.c_str();
        type = annotation->type;
    } else if (const Parameter* parameter = Find(m_parameters, handle)) {
        desc->Name = parameter->source.name.c_str();
        // A missing semantic is reported as null, not as an empty string.
        desc->Semantic = parameter->source.semantic.empty() ? nullptr : parameter->source.semantic.c_str();
        desc->Elements = parameter->source.elements;
        desc->Annotations = parameter->annotations.count;
        desc->Flags = parameter->source.shared ? D3DX_PARAMETER_SHARED : 0;
        desc->Bytes = uint32_t(parameter->value->words.size() * sizeof(uint32_t));
        type = parameter->source.type;
    } else {
        return D3DERR_INVALIDCALL;
    }
    struct Shape {
        D3DXPARAMETER_CLASS kind;
        D3DXPARAMETER_TYPE type;
        uint32_t rows, columns;
    };
    // Indexed by the numeric value of EffectType, so the rows must follow the order of that enum,
    // and a new type needs its row in the same place.
    static constexpr Shape kShapes[] = {
        {D3DXPC_SCALAR, D3DXPT_BOOL, 1, 1},   {D3DXPC_SCALAR, D3DXPT_INT, 1, 1},
        {D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1},  {D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 2},
        {D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 3},  {D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4},
        {D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 4}, {D3DXPC_OBJECT, D3DXPT_TEXTURE, 0, 0},
        {D3DXPC_OBJECT, D3DXPT_STRING, 0, 0},
    };
    const Shape& shape = kShapes[size_t(type)];
    desc->Class = shape.kind;
    desc->Type = shape.type;
    desc->Rows = shape.rows;
    desc->Columns = shape.columns;
    return D3D_OK;
}

// The order matters: macros and parameters come first because BuildStage declares uniforms from
// them, and the samplers must be in place before the stages that name them. After a false return
// the effect is only partly filled and can just be released.
bool Effect::Build(EffectSource&& source, std::string& error, std::string& warnings)
{
    for (const auto& [name, value] : source.defines) {
        m_macroNames.push_back(name);
        m_macroValues.push_back(value);
    }
    m_parameters.reserve(source.parameters.size());
    for (EffectParameterSource& declared : source.parameters) {
        Parameter parameter;
        parameter.width = std::max(WordsPerElement(declared.type), 1u);
        // Element count 0 marks a parameter that is not an array and takes the room of one
        // element. A float3[4] needs 12 words, and a plain float needs 1.
        const size_t words = declared.type == EffectType::Texture
                                 ? 0
                                 : size_t(parameter.width) * std::max<uint32_t>(declared.elements, 1);
        bool initialise = true;
        if (declared.shared && m_pool) {
            // The type goes into the upper 16 bits and the element count into the lower ones, so a
            // single number tells whether two declarations agree. Type value 5 with 3 elements
            // gives 0x50003.
            parameter.value = ShareEffectParameter(m_pool, declared.name, uint32_t(declared.type) << 16 | declared.elements,
                                                   words, initialise);
            if (!parameter.value) {
                error = "shared parameter '" + declared.name + "' is declared elsewhere with another type";
                return false;
            }
        } else {
            parameter.value = std::make_shared<EffectParameterValue>(words);
        }
        // Skipped when the pool clears the flag, which leaves a shared value as it stands. Initial
        // numbers beyond the value's size are ignored.
        if (initialise)
            for (size_t i = 0; i < declared.initial.size() && i < words; ++i)
                parameter.value->words[i] = NumberWord(declared.type, declared.initial[i]);
        parameter.annotations = AddAnnotations(declared.annotations);
        // The declaration is moved from here on, so its name, type, initial numbers and
        // annotations have to be read above.
        parameter.source = std::move(declared);
        m_parameters.push_back(std::move(parameter));
    }
    m_samplers = source.samplers;
    m_stages.resize(source.stages.size());
    for (size_t i = 0; i < source.stages.size(); ++i) {
        m_stages[i].source = source.stages[i];
        // The result is not checked on purpose: a failed stage adds its text to the warnings, and
        // the rest of the effect stays usable. ValidateTechnique reports it later.
        BuildStage(m_stages[i], warnings);
    }
    for (EffectTechniqueSource& declared : source.techniques) {
        Technique technique;
        technique.name = declared.name;
        technique.annotations = AddAnnotations(declared.annotations);
        // Taken before the technique's passes are appended. If the first technique has two passes,
        // the second one gets firstPass 2.
        technique.firstPass = uint32_t(m_passes.size());
        technique.passCount = uint32_t(declared.passes.size());
        for (EffectPassSource& pass : declared.passes) {
            // Its annotations are copied into the shared list before the pass is moved away in the
            // next statement.
            Range annotations = AddAnnotations(pass.annotations);
            m_passes.push_back({std::move(pass), annotations});
        }
        m_techniques.push_back(technique);
    }
    return true;
}

// The stage source with the declarations of the parameters and samplers it names, compiled
// with the effect's macros and created on the device.
bool Effect::BuildStage(Stage& stage, std::string& warnings)
{
    const std::string& text = stage.source.text;
    std::string declarations;
    for (const Parameter& declared : m_parameters) {
        const EffectParameterSource& parameter = declared.source;
        const char* type = GlslType(parameter.type);
        // Only parameters that the text names are declared, which keeps the uniforms of one stage
        // out of the others.
        if (!type || !NamesWord(text, parameter.name))
            continue;
        declarations += std::string("uniform ") + type + " " + parameter.name;
        // A count of 0 gets no brackets, so the uniform is a plain one; a float4 with 3 elements
        // becomes "vec4" with "[3]" after its name.
        if (parameter.elements)
            declarations += "[" + std::to_string(parameter.elements) + "]";
        declarations += ";\n";
    }
    for (size_t i = 0; i < m_samplers.size(); ++i) {
        if (!NamesWord(text, m_samplers[i].name))
            continue;
        // The binding is the sampler's index in the whole effect, not in this stage, so both
        // stages of a pass share one numbering. ApplyPass sets the textures under the same number.
        declarations += "layout(binding = " + std::to_string(i) + ") uniform " + m_samplers[i].glslType + " " +
                        m_samplers[i].name + ";\n";
        stage.samplers.push_back(int(i));
    }
    const std::string full = declarations + "#line " + std::to_string(stage.source.line + 1) + "\n" + text;
    std::vector<D3DXMACRO> macros;
    for (size_t i = 0; i < m_macroNames.size(); ++i)
        macros.push_back({m_macroNames[i].c_str(), m_macroValues[i].c_str()});
    // The macro list has no count; the null pair ends it.
    macros.push_back({nullptr, nullptr});
    const bool vertex = stage.source.stage == ShaderStage::Vertex;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT compiled = D3DXCompileShader(full.data(), uint32_t(full.size()), macros.data(), nullptr,
                                               stage.source.name.c_str(), vertex ? "vs_2_0" : "ps_2_0", 0, &code,
                                               &errors, nullptr);
    if (Failed(compiled)) {
        // The message is copied into the warnings before its buffer is released.
        warnings += "stage '" + stage.source.name + "': " +
                    (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "does not compile") + "\n";
        if (errors)
            errors->Release();
        return false;
    }
    if (errors)
        errors->Release();
    const auto* words = static_cast<const uint32_t*>(code->GetBufferPointer());
    ShaderCode decoded;
    // Decoding and shader creation both read from the code buffer, so it is released only after
    // them.
    DecodeShaderCode(words, decoded);
    HRESULT created;
    if (vertex) {
        IDirect3DVertexShader9* shader = nullptr;
        created = m_device->CreateVertexShader(words, &shader);
        stage.shader = shader;
    } else {
        IDirect3DPixelShader9* shader = nullptr;
        created = m_device->CreatePixelShader(words, &shader);
        stage.shader = shader;
    }
    code->Release();
    if (Failed(created) || !stage.shader) {
        // Cleared so that a refused stage looks like one that did not compile. ValidateTechnique
        // and the destructor test only this pointer.
        stage.shader = nullptr;
        warnings += "stage '" + stage.source.name + "': the device refuses its code\n";
        return false;
    }
    // Constants are matched with parameters by name. A parameter that the text names but the code
    // has no constant for gets no entry, so nothing is uploaded for it.
    for (const ShaderConstant& constant : decoded.constants) {
        for (size_t i = 0; i < m_parameters.size(); ++i)
            if (m_parameters[i].source.name == constant.name)
                stage.uploads.push_back({int(i), constant});
    }
    return true;
}

// The 32-bit value of a state, from the parameter's first word or the first literal number, or 0
// when there is neither. With floatBits, 0.5 is passed as its bit pattern 0x3F000000; otherwise
// the number becomes an integer.
uint32_t Effect::StateWord(const EffectAssignment& assignment) const
{
    double number = 0;
    if (assignment.parameter >= 0) {
        const Parameter& parameter = m_parameters[size_t(assignment.parameter)];
        number = WordNumber(parameter.source.type, parameter.value->words[0]);
    } else if (!assignment.numbers.empty()) {
        number = assignment.numbers[0];
    }
    return assignment.floatBits ? FloatWord(float(number)) : platform::TruncateToWord(number);
}

void Effect::ApplyAssignment(const EffectAssignment& assignment, D3DLIGHT9* lights, bool* lightSet,
                             D3DMATERIAL9& material, bool& materialSet)
{
    ID3DXEffectStateManager& manager = Manager();
    // Numbers of a field or matrix: the parameter's floats, or the literal numbers.
    auto floats = [&](float* out, uint32_t count) {
        // Copies at most count numbers and leaves the rest of the output as it was, so callers
        // clear their arrays first. The words are taken as float bits without conversion, which
        // fits parameters of the float types only.
        if (assignment.parameter >= 0) {
            const std::vector<uint32_t>& words = m_parameters[size_t(assignment.parameter)].value->words;
            for (uint32_t i = 0; i < count && i < words.size(); ++i)
                out[i] = WordFloat(words[i]);
        } else {
            for (uint32_t i = 0; i < count && i < assignment.numbers.size(); ++i)
                out[i] = float(assignment.numbers[i]);
        }
    };
    switch (assignment.kind) {
    case EffectAssignmentKind::RenderState:
        manager.SetRenderState(D3DRENDERSTATETYPE(assignment.state), StateWord(assignment));
        break;
    case EffectAssignmentKind::StageState:
        manager.SetTextureStageState(assignment.index, D3DTEXTURESTAGESTATETYPE(assignment.state), StateWord(assignment));
        break;
    case EffectAssignmentKind::SamplerState:
        manager.SetSamplerState(assignment.index, D3DSAMPLERSTATETYPE(assignment.state), StateWord(assignment));
        break;
    case EffectAssignmentKind::Texture:
        // No literal form exists here, so the assignment must carry a parameter index; it is used
        // without a check.
        manager.SetTexture(assignment.index, m_parameters[size_t(assignment.parameter)].value->texture);
        break;
    case EffectAssignmentKind::VertexShader:
        // A negative index stands for no shader. The cast is unchecked, so the index must belong
        // to a vertex stage. A stage that failed has a null shader, which also sets none.
        manager.SetVertexShader(assignment.stage < 0 ? nullptr
                                                     : static_cast<IDirect3DVertexShader9*>(m_stages[size_t(assignment.stage)].shader));
        break;
    case EffectAssignmentKind::PixelShader:
        manager.SetPixelShader(assignment.stage < 0 ? nullptr
                                                    : static_cast<IDirect3DPixelShader9*>(m_stages[size_t(assignment.stage)].shader));
        break;
    case EffectAssignmentKind::LightEnable:
        manager.LightEnable(assignment.index, StateWord(assignment) != 0);
        break;
    case EffectAssignmentKind::LightField: {
        // The light is addressed as 32-bit words and state is the word offset of the field. The
        // index must be below 8, the size of the arrays in ApplyPass.
        auto* words = reinterpret_cast<uint32_t*>(&lights[assignment.index]);
        if (assignment.state == 0) {
            // Word 0 is the light's type, an enum, so it is stored as an integer and not as float
            // bits.
            words[0] = StateWord(assignment);
        } else {
            float values[4] = {};
            // Offsets 1 to 12 are the three colours with four floats each, 13 to 18 the position
            // and direction with three, and later ones single floats. Offset 13 therefore writes
            // words 13 to 15.
            const uint32_t count = assignment.state <= 12 ? 4 : assignment.state <= 18 ? 3 : 1;
            floats(values, count);
            for (uint32_t i = 0; i < count; ++i)
                words[assignment.state + i] = FloatWord(values[i]);
        }
        lightSet[assignment.index] = true;
        break;
    }
    case EffectAssignmentKind::MaterialField: {
        auto* words = reinterpret_cast<uint32_t*>(&material);
        float values[4] = {};
        // The material starts with four colours of four floats, and word 16 is the power. Offset 4
        // writes words 4 to 7, and offset 16 writes one.
        const uint32_t count = assignment.state < 16 ? 4 : 1;
        floats(values, count);
        for (uint32_t i = 0; i < count; ++i)
            words[assignment.state + i] = FloatWord(values[i]);
        materialSet = true;
        break;
    }
    case EffectAssignmentKind::Transform: {
        // Cleared first, so a list with fewer than 16 numbers leaves the remaining cells at zero.
        D3DMATRIX matrix = {};
        floats(&matrix.m[0][0], 16);
        // The index is added to the base state: D3DTS_TEXTURE0 with index 2 sets D3DTS_TEXTURE2.
        manager.SetTransform(D3DTRANSFORMSTATETYPE(assignment.state + assignment.index), &matrix);
        break;
    }
    case EffectAssignmentKind::Fvf:
        manager.SetFVF(StateWord(assignment));
        break;
    case EffectAssignmentKind::NPatchMode: {
        float segments = 0;
        floats(&segments, 1);
        manager.SetNPatchMode(segments);
        break;
    }
    }
}

// A pass sets its states in file order, then the samplers' textures and states, then the
// constants of its stages. A commit repeats what parameters feed: the states that read one,
// the textures and the constants.
void Effect::ApplyPass(const Pass& pass, bool commit)
{
    ID3DXEffectStateManager& manager = Manager();
    D3DLIGHT9 lights[8];
    bool lightSet[8] = {};
    D3DMATERIAL9 material;
    bool materialSet = false;
    for (const EffectAssignment& assignment : pass.source.assignments)
        if (!commit || assignment.parameter >= 0)
            ApplyAssignment(assignment, lights, lightSet, material, materialSet);
    // The manager takes a light as one structure while the effect assigns its fields singly, so a
    // light goes out once, after the loop has gathered the fields.
    for (uint32_t i = 0; i < 8; ++i)
        if (lightSet[i])
            manager.SetLight(i, &lights[i]);
    if (materialSet)
        manager.SetMaterial(&material);
    // Samplers follow the assignments, so a sampler's texture replaces one that an assignment put
    // on the same unit.
    for (int index : {pass.source.vertexStage, pass.source.pixelStage}) {
        if (index < 0)
            continue;
        const Stage& stage = m_stages[size_t(index)];
        for (int sampler : stage.samplers) {
            const EffectSamplerSource& source = m_samplers[size_t(sampler)];
            // The sampler's index is the unit that BuildStage bound it to. A sampler without a
            // texture parameter clears its unit, so a texture from an earlier pass does not stay
            // visible.
            manager.SetTexture(uint32_t(sampler),
                               source.texture >= 0 ? m_parameters[size_t(source.texture)].value->texture : nullptr);
            // Sampler states are fixed values from the effect text that no parameter can change,
            // so a commit has no need to send them again.
            for (const EffectStateValue& state : source.states)
                if (!commit)
                    manager.SetSamplerState(uint32_t(sampler), D3DSAMPLERSTATETYPE(state.state), state.value);
        }
        UploadConstants(stage);
    }
}

// Each constant's registers from its parameter's value: float types one register per element
// (a float4x4 four, one per column), int types one int4 register, bool one bool register.
void Effect::UploadConstants(const Stage& stage)
{
    ID3DXEffectStateManager& manager = Manager();
    const bool vertex = stage.source.stage == ShaderStage::Vertex;
    std::vector<float>& floats = m_uploadFloats;
    std::vector<int32_t>& ints = m_uploadInts;
    for (const Upload& upload : stage.uploads) {
        const Parameter& parameter = m_parameters[size_t(upload.parameter)];
        const std::vector<uint32_t>& words = parameter.value->words;
        const ShaderConstant& constant = upload.constant;
        // The count is limited by both sides. If the parameter has 8 elements and the shader's
        // constant covers 5, five are sent, and words past the parameter's value are not read.
        const uint32_t elements = std::min<uint32_t>(constant.elements, std::max<uint32_t>(parameter.source.elements, 1));
        const uint32_t width = parameter.width;
        if (constant.set == D3DXRS_FLOAT4) {
            // Clearing first gives unused components a zero: a float3 fills x, y and z of its
            // register and leaves w at 0.
            floats.assign(size_t(elements) * constant.rows * 4, 0.0f);
            for (uint32_t element = 0; element < elements; ++element) {
                const uint32_t* value = &words[size_t(element) * width];
                float* registers = &floats[size_t(element) * constant.rows * 4];
                // Stored rows become register columns. Word 12, the first cell of the fourth row,
                // lands in component 3 of the first register. This needs a 16-word value and four
                // rows per element.
                if (constant.matrix) {
                    for (uint32_t column = 0; column < 4; ++column)
                        for (uint32_t row = 0; row < 4; ++row)
                            registers[column * 4 + row] = WordFloat(value[row * 4 + column]);
                } else {
                    for (uint32_t i = 0; i < width && i < 4; ++i)
                        registers[i] = WordFloat(value[i]);
                }
            }
            // The count is in registers, not floats: two float4x4 elements with four rows each
            // make 8.
            const uint32_t count = elements * constant.rows;
            vertex ? manager.SetVertexShaderConstantF(constant.registerIndex, floats.data(), count)
                   : manager.SetPixelShaderConstantF(constant.registerIndex, floats.data(), count);
        } else if (constant.set == D3DXRS_INT4) {
            // Each integer takes a full register of four; the value goes into the first component
            // and the other three stay 0.
            ints.assign(size_t(elements) * 4, 0);
            for (uint32_t element = 0; element < elements; ++element)
                ints[element * 4] = int32_t(words[element]);
            vertex ? manager.SetVertexShaderConstantI(constant.registerIndex, ints.data(), elements)
                   : manager.SetPixelShaderConstantI(constant.registerIndex, ints.data(), elements);
        } else {
            ints.assign(elements, 0);
            // Any nonzero word becomes 1, and the bools lie one after another without the padding
            // that integers get.
            for (uint32_t element = 0; element < elements; ++element)
                ints[element] = words[element] != 0;
            vertex ? manager.SetVertexShaderConstantB(constant.registerIndex, ints.data(), elements)
                   : manager.SetPixelShaderConstantB(constant.registerIndex, ints.data(), elements);
        }
    }
}

}  // namespace

}  // namespace d3d9gl

HRESULT D3DXCreateEffect(IDirect3DDevice9* device, const void* source, uint32_t length, const D3DXMACRO* defines,
                         ID3DXInclude* include, uint32_t, ID3DXEffectPool* pool, ID3DXEffect** effect,
                         ID3DXBuffer** errors)
{
    // Cleared before any check, so the caller can test the pointer after a failure as well.
    if (errors)
        *errors = nullptr;
    if (!device || !effect)
        return D3DERR_INVALIDCALL;
    *effect = nullptr;
    d3d9gl::EffectSource parsed;
    std::string error, warnings;
    // The text is parsed before an effect exists, so a syntax error costs no device or pool
    // reference.
    bool ok = d3d9gl::ParseEffect(static_cast<const char*>(source), length, defines, include, parsed, error);
    d3d9gl::Effect* built = nullptr;
    if (ok) {
        built = new d3d9gl::Effect(device, pool);
        ok = built->Build(std::move(parsed), error, warnings);
    }
    // On success the buffer can still carry text, namely the warnings of stages that failed.
    // Callers must judge by the result code, not by whether a buffer came back.
    const std::string& text = ok ? warnings : error;
    // The extra byte carries the terminating zero, so the buffer can be read as a C string.
    if (errors && !text.empty())
        *errors = d3d9gl::CreateBuffer(text.c_str(), text.size() + 1);
    if (!ok) {
        // Releasing the half-built effect runs its destructor, which returns the device and pool
        // references and any shaders already made. A parse error leaves nothing to release.
        if (built)
            built->Release();
        return E_FAIL;
    }
    *effect = built;
    return D3D_OK;
}
