/*
 * Compiles shader effect files, keeps the techniques that can be drawn with and passes parameters
 * to them by semantic index. LoadFromFile() creates the effect and has ScanTechniques() fill
 * m_techniques; SetTechnique() then looks up the handles in m_bindings, which the parameter
 * setters need to reach the shader. Ints, floats and four-component vectors set through SetValue()
 * or ApplyParamBlock() are compared with m_cache first, while arrays, matrices and direct vectors
 * go straight to the effect. Begin() and End() bracket the passes of a draw and must be paired.
 * ReleaseEffectObjects() returns the object to its unloaded state but keeps the file name and
 * switches.
 */
#include "dxrender9/effects/EffectImpl.h"

#include "Core/Kernel.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/EffectStateManager.h"
#include "dxrender9/shaders/CompileErrorText.h"
#include "dxrender9/shaders/ShaderInclude.h"
#include "platform/d3d9gl/Effect.h"

#include <bit>
#include <cstring>

namespace tkx {

namespace {

// Pairs the text of a technique's VertexFormat annotation with the number stored as its
// vertexType.
struct VertexFormatName {
    const char* name;
    int32_t type;
};

// The numbers are VertexType values and must stay equal to that enum. Only a subset can be named
// by an effect: 3 (VERTEX_XYZWC), 12, 13 and 19 to 24 have no entry, so a technique asking for one
// of them is dropped by ScanTechniques().
constexpr VertexFormatName kVertexFormats[] = {
    {"VERTEX_XYZ", 0},          {"VERTEX_XYZT1", 1},         {"VERTEX_XYZC", 2},          {"VERTEX_XYZWCT1", 4},
    {"VERTEX_XYZNC", 5},        {"VERTEX_XYZCT1", 6},        {"VERTEX_XYZNT1", 7},
    {"VERTEX_XYZNCT1", 8},      {"VERTEX_XYZNCT2", 9},       {"VERTEX_XYZNT2", 10},
    {"VERTEX_XYZNT3", 11},      {"VERTEX_XYZCT2", 14},       {"VERTEX_XYZNT1T", 15},
    {"VERTEX_XYZNCT1T", 16},    {"VERTEX_XYZNCT1_UV2_S1", 17}, {"VERTEX_STREAM_UV_S1", 18},
};

// Maps the type word of a UserParams entry to its EFFECT_USER_ value.
struct UserParamKind {
    const char* word;
    int32_t kind;
};

// Words are compared whole and with case, so VECTOR does not catch VECTOR4 and the order of the
// entries has no effect.
constexpr UserParamKind kUserParamKinds[] = {
    {"MATRIX", EFFECT_USER_MATRIX},
    {"VECTOR4", EFFECT_USER_VECTOR4},
    {"VECTOR", EFFECT_USER_VECTOR},
    {"FLOAT", EFFECT_USER_FLOAT},
};

// Indices into m_bindings. BindSemantics() fills that array in the order of GetEffectParamName(),
// so these numbers must match the positions of the names there; otherwise a matrix would reach
// another parameter.
constexpr int kWorld = 0, kView = 1, kProjection = 2, kModelView = 3, kInverseWorld = 4, kTotal = 5, kViewPos = 6,
              kLight0Direction = 39;

// Reinterprets without copying, so the result lives only as long as the matrix passed in. The
// assertion checks the size alone; the element order has to agree as well.
const D3DMATRIX* AsD3D(const CMatrix* matrix)
{
    static_assert(sizeof(CMatrix) == sizeof(D3DMATRIX), "one layout");
    return reinterpret_cast<const D3DMATRIX*>(matrix);
}

}  // namespace

EffectImpl::EffectImpl(CDevice& device, bool autoParameters) : m_device(device), m_autoParameters(autoParameters) {}

// Key() still works after the release because the file name and switches are kept. An object that
// was never registered leaves the device's list alone.
EffectImpl::~EffectImpl()
{
    ReleaseEffectObjects();
    if (m_registered)
        m_device.UnregisterEffect(Key());
}

// The path is normalised in the copy only, so m_fileName keeps the spelling given to
// LoadFromFile(). The switches are part of the key: one file compiled with two switch lists gives
// two keys.
EffectKey EffectImpl::Key() const
{
    EffectKey key;
    key.name = m_fileName;
    key.name.NormalizeBackslashPath();
    key.switches = m_compileParams;
    return key;
}

// An index out of range yields a shared empty entry instead of failing. A reference to a real
// entry ends with m_techniques, so it must not be held across ReleaseEffectObjects() or a reload.
const EffectTechniqueInfo& EffectImpl::GetTechnique(int index)
{
    static const EffectTechniqueInfo kNone;
    return index >= 0 && index < int(m_techniques.size()) ? m_techniques[index] : kNone;
}

// An index out of range, an unloaded effect or the technique already current changes nothing.
// LoadFromFile() neither sets a technique nor binds semantics, so until this or BindSemantics()
// has run, Param() returns null for each semantic.
void EffectImpl::SetTechnique(int index)
{
    if (index == m_currentTechnique || index < 0 || index >= int(m_techniques.size()) || !m_effect)
        return;
    m_effect->SetTechnique(m_techniques[index].handle);
    BindSemantics();
    m_currentTechnique = index;
}

// The search does not stop at a match: if two techniques share the name, both are set in turn and
// the later one stays. A null or unknown name keeps the current technique.
void EffectImpl::SetTechniqueByName(const char* name)
{
    for (int i = 0; name && i < int(m_techniques.size()); ++i)
        if (std::strcmp(m_techniques[i].name.c_str(), name) == 0)
            SetTechnique(i);
}

// Falls back to the default when there is no alternative. With nothing loaded both indices are -1,
// which SetTechnique() ignores.
void EffectImpl::SelectTechnique(bool alternative)
{
    SetTechnique(alternative && m_alternativeTechnique >= 0 ? m_alternativeTechnique : m_defaultTechnique);
}

CStr EffectImpl::GetTechniqueName()
{
    return m_currentTechnique >= 0 && m_currentTechnique < int(m_techniques.size())
               ? m_techniques[m_currentTechnique].name
               : CStr();
}

bool EffectImpl::HasParam(int semantic)
{
    return Param(semantic) != nullptr;
}

// Rebuilds the semantic table from the effect. Old handles are cleared first, so none from a
// released effect can remain, and a semantic the effect lacks keeps a null handle and space 0. The
// value cache is not touched.
void EffectImpl::BindSemantics()
{
    for (Binding& binding : m_bindings)
        binding = Binding();
    if (!m_effect)
        return;
    for (int semantic = 0; semantic < kEffectParamCount; ++semantic) {
        Binding& binding = m_bindings[semantic];
        binding.handle = m_effect->GetParameterBySemantic(nullptr, GetEffectParamName(semantic));
        if (!binding.handle)
            continue;
        D3DXPARAMETER_DESC desc;
        if (Failed(m_effect->GetParameterDesc(binding.handle, &desc))) {
            g_Kernel->Printf("EffectImpl() error: Could not get param description for: shader = '%s', param = '%s'",
                             m_fileName.c_str(), GetEffectParamName(semantic));
            // The handle stays bound here; only the space annotation goes unread, leaving space 0.
            continue;
        }
        for (uint32_t i = 0; i < desc.Annotations; ++i) {
            const D3DXHANDLE annotation = m_effect->GetAnnotation(binding.handle, i);
            D3DXPARAMETER_DESC annotationDesc;
            if (Failed(m_effect->GetParameterDesc(annotation, &annotationDesc)) || !annotationDesc.Name)
                continue;
            // The annotation name is matched in lower case, so "Space" and "space" both count. Its
            // value must be an integer scalar; anything else is ignored. ApplyEngineParameters()
            // gives spaces 1 and 2 a meaning for the light direction and space 1 for the view
            // position.
            CStr name(annotationDesc.Name);
            name.MakeLower();
            int32_t space = 0;
            if (std::strcmp(name.c_str(), "space") == 0 && annotationDesc.Class == D3DXPC_SCALAR &&
                annotationDesc.Type == D3DXPT_INT && !Failed(m_effect->GetInt(annotation, &space)))
                binding.space = space;
        }
    }
}

// The cached setters skip a value equal to the cached one.
void EffectImpl::SetValue(int semantic, const EffectValue& value)
{
    // The range test has to come first because it guards the m_cache index.
    if (semantic < 0 || semantic >= kEffectParamCount || m_cache[semantic] == value)
        return;
    // The cache is updated even if no effect is loaded or the semantic has no handle; SendValue()
    // alone decides what reaches the effect.
    m_cache[semantic] = value;
    SendValue(semantic, value);
}

// The kind selects which member of the value's data is read, so kind and data must agree. A value
// without a known kind sends nothing.
void EffectImpl::SendValue(int semantic, const EffectValue& value)
{
    if (!m_effect)
        return;
    const D3DXHANDLE handle = Param(semantic);
    switch (value.kind) {
    case EFFECT_VALUE_BOOL:
        m_effect->SetBool(handle, value.data.b);
        break;
    case EFFECT_VALUE_INT:
        m_effect->SetInt(handle, value.data.i);
        break;
    case EFFECT_VALUE_FLOAT:
        m_effect->SetFloat(handle, value.data.f[0]);
        break;
    case EFFECT_VALUE_VECTOR: {
        const D3DXVECTOR4 vector = {value.data.f[0], value.data.f[1], value.data.f[2], value.data.f[3]};
        m_effect->SetVector(handle, &vector);
        break;
    }
    case EFFECT_VALUE_MATRIX:
        m_effect->SetMatrix(handle, reinterpret_cast<const D3DMATRIX*>(value.data.f));
        break;
    case EFFECT_VALUE_TEXTURE: {
        // A handle without an entry sends a null texture, which clears the parameter. SetTexture()
        // differs: it leaves the parameter as it was.
        const TexEntry* entry = m_device.GetTexMan().Entry(value.data.i);
        m_effect->SetTexture(handle, entry ? entry->frames[0]->texture : nullptr);
        break;
    }
    default:
        break;
    }
}

void EffectImpl::SetInt(int semantic, int value)
{
    SetValue(semantic, EffectValue::Int(value));
}

void EffectImpl::SetFloat(int semantic, float value)
{
    SetValue(semantic, EffectValue::Float(value));
}

void EffectImpl::SetVector(int semantic, float x, float y, float z, float w)
{
    SetValue(semantic, EffectValue::Vector(x, y, z, w));
}

// Fills w with 1 and goes past the cache, unlike SetVector().
void EffectImpl::SetVector3(int semantic, float x, float y, float z)
{
    SetVectorDirect(semantic, x, y, z, 1.0f);
}

// Leaves m_cache as it is, so a later SetVector() on the same semantic is compared with the last
// cached value, not with the one sent here.
void EffectImpl::SetVectorDirect(int semantic, float x, float y, float z, float w)
{
    const D3DXVECTOR4 vector = {x, y, z, w};
    if (m_effect)
        m_effect->SetVector(Param(semantic), &vector);
}

void EffectImpl::SetMatrix(int semantic, const D3DMATRIX* matrix)
{
    if (m_effect)
        m_effect->SetMatrix(Param(semantic), matrix);
}

// Sent on each call without the cache, because the frame picked by GetFrameIndex() can differ
// between calls with the same handle.
void EffectImpl::SetTexture(int semantic, TexHandle handle)
{
    TexMan& textures = m_device.GetTexMan();
    TexEntry* entry = textures.Entry(handle);
    if (!entry || !m_effect)
        return;
    const int frame = textures.GetFrameIndex(*entry, -1.0);
    m_effect->SetTexture(Param(semantic), entry->frames[frame]->texture);
}

// Here and in the other array setters a negative count is refused, since the cast to unsigned
// would turn -1 into 4294967295 elements. Arrays are not cached.
void EffectImpl::SetIntArray(int semantic, const int* values, int count)
{
    if (m_effect && count >= 0)
        m_effect->SetIntArray(Param(semantic), values, uint32_t(count));
}

void EffectImpl::SetFloatArray(int semantic, const float* values, int count)
{
    if (m_effect && count >= 0)
        m_effect->SetFloatArray(Param(semantic), values, uint32_t(count));
}

// The count is in vectors of four packed floats: a count of 3 reads 12 floats.
void EffectImpl::SetVectorArray(int semantic, const float* vectors, int count)
{
    if (m_effect && count >= 0)
        m_effect->SetVectorArray(Param(semantic), reinterpret_cast<const D3DXVECTOR4*>(vectors), uint32_t(count));
}

void EffectImpl::SetVectorArray2(int semantic, const float* vectors, int count)
{
    SetVectorArray(semantic, vectors, count);
}

void EffectImpl::SetMatrixArray(int semantic, const D3DMATRIX* matrices, int count)
{
    if (m_effect && count >= 0)
        m_effect->SetMatrixArray(Param(semantic), matrices, uint32_t(count));
}

// Takes an array of pointers, so the matrices need not lie next to each other in memory.
void EffectImpl::SetMatrixPointerArray(int semantic, const D3DMATRIX* const* matrices, int count)
{
    if (m_effect && count >= 0)
        m_effect->SetMatrixPointerArray(Param(semantic), matrices, uint32_t(count));
}

void EffectImpl::ApplyParamBlock(const EffectParamBlock& block)
{
    if (!m_effect)
        return;
    // The layer's block is recorded from the first value that differs: a block equal to the
    // cache costs the comparisons only.
    bool recording = false;
    // A semantic without a handle is skipped before its cache entry is written, so its value still
    // counts as different once a handle is bound.
    const auto apply = [&](int semantic) {
        if (!m_bindings[semantic].handle || block.values[semantic] == m_cache[semantic])
            return;
        // Setters called from here on are recorded into the block; ApplyParameterBlock() below
        // then sets them together.
        if (!recording) {
            m_effect->BeginParameterBlock();
            recording = true;
        }
        m_cache[semantic] = block.values[semantic];
        SendValue(semantic, block.values[semantic]);
    };
    // The set flags eight at a time, so that unset semantics cost next to nothing: every flag byte
    // that is not 0 becomes its lowest bit, and the lowest byte is the lowest semantic.
    static_assert(std::endian::native == std::endian::little);
    constexpr int kWholeWords = kEffectParamCount / 8;
    for (int word = 0; word < kWholeWords; ++word) {
        uint64_t flags;
        std::memcpy(&flags, block.set + word * 8, sizeof flags);
        // The three shifts move a bit down by 7 places at most, so bit 0 of each byte gathers
        // exactly its own eight bits; what spills over from the next byte lands in higher bits and
        // is masked off. Example: a flag byte 0x80 at byte 3 is bit 31, which moves to 27, 25 and
        // then 24. In word 2, 24 / 8 = 3 gives semantic 2 * 8 + 3 = 19.
        flags |= flags >> 4;
        flags |= flags >> 2;
        flags |= flags >> 1;
        // Clearing the lowest set bit each round makes the loop run once per set flag, not once
        // per byte.
        for (flags &= 0x0101010101010101ull; flags; flags &= flags - 1)
            apply(word * 8 + std::countr_zero(flags) / 8);
    }
    // The semantics left over when kEffectParamCount is not a multiple of 8; reading them as a
    // whole word would run past the flags.
    for (int semantic = kWholeWords * 8; semantic < kEffectParamCount; ++semantic)
        if (block.set[semantic])
            apply(semantic);
    if (!recording)
        return;
    // The block serves this one call, so it is deleted as soon as it has been applied; keeping it
    // would add one block per call to the effect.
    const D3DXHANDLE recorded = m_effect->EndParameterBlock();
    m_effect->ApplyParameterBlock(recorded);
    m_effect->DeleteParameterBlock(recorded);
}

// Sends the device's matrices, first light and camera position to the semantics the effect has;
// the handle tests also save the matrix inversions when nobody reads them. Nothing here goes
// through m_cache, as these values belong to the device and are sent anew at each Begin().
void EffectImpl::ApplyEngineParameters()
{
    if (!m_effect)
        return;
    const CMatrix* effectWorld = m_device.GetEffectWorldMatrix();
    if (const D3DXHANDLE handle = Param(kWorld))
        m_effect->SetMatrix(handle, AsD3D(effectWorld));
    if (const D3DXHANDLE handle = Param(kInverseWorld)) {
        const CMatrix inverse = effectWorld->Inverse();
        m_effect->SetMatrix(handle, AsD3D(&inverse));
    }
    if (const D3DXHANDLE handle = Param(kView))
        m_effect->SetMatrix(handle, AsD3D(m_device.GetViewMatrix()));
    if (const D3DXHANDLE handle = Param(kModelView)) {
        // Built from the device's world matrix, not from the effect world matrix used for kWorld
        // and kInverseWorld. The order is world first, then view.
        const CMatrix modelView = CMatrix::Multiply(*m_device.GetWorldMatrix(), *m_device.GetViewMatrix());
        m_effect->SetMatrix(handle, AsD3D(&modelView));
    }
    if (const D3DXHANDLE handle = Param(kProjection))
        m_effect->SetMatrix(handle, AsD3D(m_device.GetProjectionMatrix()));
    if (const D3DXHANDLE handle = Param(kTotal))
        m_effect->SetMatrix(handle, AsD3D(m_device.GetTotalMatrix()));
    if (const D3DXHANDLE handle = Param(kLight0Direction)) {
        const D3DVECTOR& stored = m_device.GetCachedLight(0).Direction;
        CVector direction(stored.x, stored.y, stored.z);
        // Space 1 uses the transpose of the device's world matrix, space 2 the effect world
        // matrix; any other space sends the direction as the light stores it.
        if (m_bindings[kLight0Direction].space == 1)
            direction = m_device.GetWorldMatrix()->TransformNormalTransposed(direction);
        else if (m_bindings[kLight0Direction].space == 2)
            direction = effectWorld->TransformNormal(direction);
        const float values[3] = {direction.x, direction.y, direction.z};
        m_effect->SetFloatArray(handle, values, 3);
    }
    if (const D3DXHANDLE handle = Param(kViewPos)) {
        const CVector* eye = m_device.GetCameraPosition();
        D3DXVECTOR4 position = {eye->x, eye->y, eye->z, 1.0f};
        // Space 1 asks for the eye in the effect's own space: the point, with w = 1, is multiplied
        // as a row vector by the inverse world matrix. Example: for a world matrix that only moves
        // by (10, 0, 0), m41 of the inverse is -10, so an eye at (12, 3, 0) becomes (2, 3, 0, 1).
        if (m_bindings[kViewPos].space == 1) {
            const CMatrix inverse = effectWorld->Inverse();
            position = {eye->x * inverse.m11 + eye->y * inverse.m21 + eye->z * inverse.m31 + inverse.m41,
                        eye->x * inverse.m12 + eye->y * inverse.m22 + eye->z * inverse.m32 + inverse.m42,
                        eye->x * inverse.m13 + eye->y * inverse.m23 + eye->z * inverse.m33 + inverse.m43,
                        eye->x * inverse.m14 + eye->y * inverse.m24 + eye->z * inverse.m34 + inverse.m44};
        }
        m_effect->SetVector(handle, &position);
    }
}

// The two pushes come before anything can fail, so End() is due even when this returns 0;
// otherwise the device's stacks would keep growing. The flags tell the effect not to save and
// restore device state, so other states set by a pass remain after End().
int EffectImpl::Begin()
{
    if (m_autoParameters)
        ApplyEngineParameters();
    m_device.PushBlendMode();
    m_device.PushAlphaTest();
    uint32_t passes = 0;
    if (!m_effect || Failed(m_effect->Begin(&passes, D3DXFX_DONOTSAVESTATE | D3DXFX_DONOTSAVESHADERSTATE)))
        return 0;
    return int(passes);
}

void EffectImpl::BeginPass(int pass)
{
    if (m_effect && pass >= 0)
        m_effect->BeginPass(uint32_t(pass));
}

// Needed when parameters change between BeginPass() and EndPass(): the effect passes such changes
// to the device only here, and a draw without it uses the old values.
void EffectImpl::CommitChanges()
{
    if (m_effect)
        m_effect->CommitChanges();
}

void EffectImpl::EndPass()
{
    if (m_effect)
        m_effect->EndPass();
}

// Pops even without an effect, because Begin() pushes in that case too.
void EffectImpl::End()
{
    if (m_effect)
        m_effect->End();
    m_device.PopBlendMode();
    m_device.PopAlphaTest();
}

// The fallback is returned when the effect, the annotation or the string type is missing, so a
// misspelt or wrongly typed annotation acts as if it were absent. The bool and int readers below
// follow the same rule.
CStr EffectImpl::GetAnnotationString(D3DXHANDLE object, const char* name, const char* fallback)
{
    const D3DXHANDLE annotation = m_effect ? m_effect->GetAnnotationByName(object, name) : nullptr;
    D3DXPARAMETER_DESC desc;
    const char* text = nullptr;
    if (annotation && !Failed(m_effect->GetParameterDesc(annotation, &desc)) && desc.Type == D3DXPT_STRING &&
        !Failed(m_effect->GetString(annotation, &text)) && text)
        return CStr(text);
    return CStr(fallback);
}

bool EffectImpl::GetAnnotationBool(D3DXHANDLE object, const char* name, bool fallback)
{
    const D3DXHANDLE annotation = m_effect ? m_effect->GetAnnotationByName(object, name) : nullptr;
    D3DXPARAMETER_DESC desc;
    BOOL value = 0;
    if (annotation && !Failed(m_effect->GetParameterDesc(annotation, &desc)) && desc.Type == D3DXPT_BOOL &&
        !Failed(m_effect->GetBool(annotation, &value)))
        return value == 1;
    return fallback;
}

int EffectImpl::GetAnnotationInt(D3DXHANDLE object, const char* name, int fallback)
{
    const D3DXHANDLE annotation = m_effect ? m_effect->GetAnnotationByName(object, name) : nullptr;
    D3DXPARAMETER_DESC desc;
    int32_t value = 0;
    if (annotation && !Failed(m_effect->GetParameterDesc(annotation, &desc)) && desc.Type == D3DXPT_INT &&
        !Failed(m_effect->GetInt(annotation, &value)))
        return value;
    return fallback;
}

// Direct3D 9 requires this before the device is reset, so that the effect lets go of its
// device-bound resources; OnResetDevice() follows once the reset has succeeded.
void EffectImpl::OnLostDevice()
{
    if (m_effect)
        m_effect->OnLostDevice();
}

void EffectImpl::OnResetDevice()
{
    if (m_effect)
        m_effect->OnResetDevice();
}

// Can be called repeatedly, since the pointer is cleared after the release; the destructor relies
// on that after a failed load. The cache must be emptied with the effect: a new effect starts with
// the values of its file, and a stale entry would make SetValue() skip a value it has never
// received. Technique and parameter handles belong to the released effect, so they go too.
void EffectImpl::ReleaseEffectObjects()
{
    if (m_effect)
        m_effect->Release();
    m_effect = nullptr;
    m_valid = false;
    m_currentTechnique = m_defaultTechnique = m_alternativeTechnique = -1;
    m_techniques.clear();
    for (EffectValue& value : m_cache)
        value = EffectValue();
    for (Binding& binding : m_bindings)
        binding = Binding();
}

// An effect already held must be released first, because m_effect is overwritten on success. The
// name and switches are stored before the first possible failure, so Key() describes the attempted
// load in any case.
bool EffectImpl::LoadFromFile(const char* fileName, const Vector<int>& compileSwitches)
{
    m_fileName = fileName;
    m_compileParams = compileSwitches;
    Vector<char> source;
    if (!ReadShaderFile(fileName, source)) {
        g_Kernel->Printf("EffectImpl: could not open shader file '%s'", fileName);
        return false;
    }
    Vector<D3DXMACRO> macros;
    for (int id : compileSwitches) {
        // An id out of range defines no macro but remains in m_compileParams and therefore in the
        // key.
        if (id >= 0 && id < kCompileSwitchCount)
            macros.push_back({GetCompileSwitchName(id), "true"});
    }
    for (const D3DXMACRO* macro = m_device.GetShaderMacroArray(); macro && macro->Name; ++macro)
        macros.push_back(*macro);
    // The list must end with a null entry, as D3DX reads it without a count. With no switches and
    // no device macros the size is just 1, and null is passed instead of the list.
    macros.push_back({nullptr, nullptr});
    auxShaderInclude include;
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT result = D3DXCreateEffect(m_device.GetD3DDevice(), source.data(), uint32_t(source.size()),
                                            macros.size() > 1 ? macros.data() : nullptr, &include,
                                            D3DXSHADER_NO_PRESHADER, m_device.GetEffectPool(), &effect, &errors);
    if (Failed(result)) {
        g_Kernel->Printf("EffectImpl: failed to load fx file '%s' with: %s", fileName, CompileErrorText(errors));
        if (errors)
            errors->Release();
        return false;
    }
    // A successful compile can also return a message buffer, for example with warnings.
    if (errors)
        errors->Release();
    m_effect = effect;
    // Set before any pass can run, so that state set by a pass goes through CDevice and its record
    // of the device state stays in step.
    m_effect->SetStateManager(&m_device.GetEffectStateManager());
    ScanTechniques();
    if (m_techniques.empty()) {
        g_Kernel->Printf("EffectImpl() error: effect = '%s', no technique can be drawn with, the effect is not loaded",
                         fileName);
        ReleaseEffectObjects();
        return false;
    }
    m_valid = true;
    return true;
}

// Collects usable techniques in file order. Skipped ones leave no gap, so an index into
// m_techniques is not the effect's own technique number: if the second of three is skipped, index
// 1 is the third, which is why each entry carries its handle.
void EffectImpl::ScanTechniques()
{
    D3DXEFFECT_DESC effectDesc;
    m_effect->GetDesc(&effectDesc);
    // On an NV3x device both settings must be on: r_allowPS20 set and r_allowPS20ForNV30 clear
    // gives false, and techniques marked IsPs20 are then left out.
    const bool allowPs20 = CVAR(r_allowPS20).GetB() && m_device.GetFeature(FEATURE_PS20) &&
                           (!m_device.IsNV3x() || CVAR(r_allowPS20ForNV30).GetB());
    for (uint32_t t = 0; t < effectDesc.Techniques; ++t) {
        EffectTechniqueInfo info;
        info.handle = m_effect->GetTechnique(t);
        D3DXTECHNIQUE_DESC desc;
        if (Failed(m_effect->GetTechniqueDesc(info.handle, &desc)))
            continue;
        info.name = desc.Name;
        info.passes = int32_t(desc.Passes);
        if (Failed(m_effect->ValidateTechnique(info.handle))) {
            g_Kernel->Printf("EffectImpl() error: effect = '%s', could not validate technique '%s', skipping it...",
                             m_fileName.c_str(), desc.Name);
            continue;
        }
        info.description = GetAnnotationString(info.handle, "Description", "N/A");
        info.computeTangentSpace = GetAnnotationBool(info.handle, "ComputeTangentSpace", false);
        info.isDefault = GetAnnotationBool(info.handle, "Default", false);
        info.isPs20 = GetAnnotationBool(info.handle, "IsPs20", false);
        // The one flag that defaults to true; a technique has to switch it off explicitly.
        info.useAlpha = GetAnnotationBool(info.handle, "UseAlpha", true);
        info.maxInstances = GetAnnotationInt(info.handle, "MaxInstances", 0);
        const CStr userParams = GetAnnotationString(info.handle, "UserParams", "");
        info.vertexFormat = GetAnnotationString(info.handle, "VertexFormat", "");
        if (info.isPs20 && !allowPs20)
            continue;
        const VertexFormatName* format = nullptr;
        for (const VertexFormatName& candidate : kVertexFormats)
            if (std::strcmp(candidate.name, info.vertexFormat.c_str()) == 0)
                format = &candidate;
        if (!format) {
            g_Kernel->Printf(
                "EffectImpl() error: effect = '%s', unsupported vertex format '%s' in technique '%s', skipping it...",
                m_fileName.c_str(), info.vertexFormat.c_str(), desc.Name);
            continue;
        }
        info.vertexType = format->type;
        Vector<CStr> entries;
        // Entries are separated by commas, and each is a name followed by a type word. "tint
        // VECTOR4" gives the words "tint" and "VECTOR4" and is stored as tint with
        // EFFECT_USER_VECTOR4; words after the second are ignored. A bad entry is dropped alone,
        // and the technique is kept.
        SplitString(userParams.c_str(), entries, ",");
        for (const CStr& entry : entries) {
            Vector<CStr> words;
            SplitString(entry.c_str(), words, " \t");
            const UserParamKind* kind = nullptr;
            for (const UserParamKind& candidate : kUserParamKinds)
                if (words.size() >= 2 && std::strcmp(candidate.word, words[1].c_str()) == 0)
                    kind = &candidate;
            if (!kind) {
                if (!words.empty())
                    g_Kernel->Printf("EffectImpl() error: effect = '%s', technique '%s': user parameter '%s' needs a "
                                     "name and MATRIX, VECTOR4, VECTOR or FLOAT, skipping it...",
                                     m_fileName.c_str(), desc.Name, entry.c_str());
                continue;
            }
            info.userParams.push_back({words[0], kind->kind});
        }
        m_techniques.push_back(info);
    }
    // The last match wins in both cases. With a default IsPs20 technique at 0 and a plain default
    // at 1, the default is 1 and the alternative 0. In the reverse order both indices are 1, and
    // SelectTechnique() picks the same technique either way.
    for (int i = 0; i < int(m_techniques.size()); ++i) {
        if (m_techniques[i].isDefault)
            m_defaultTechnique = i;
        if (m_techniques[i].isDefault && m_techniques[i].isPs20)
            m_alternativeTechnique = i;
    }
    // Guarantees a default whenever at least one technique was kept.
    if (m_defaultTechnique < 0 && !m_techniques.empty()) {
        g_Kernel->Printf("EffectImpl() warning: effect = '%s', no technique found as default, setting first one ('%s')...",
                         m_fileName.c_str(), m_techniques[0].name.c_str());
        m_defaultTechnique = 0;
    }
}

}  // namespace tkx
