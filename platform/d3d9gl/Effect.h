// Effects of the layer, shaped like the D3DX effect calls the render device makes: an effect
// file of our own (format in EffectSource.h) with typed parameters, samplers, GLSL stages and
// techniques of passes. Every state a pass or CommitChanges applies goes through the effect's
// state manager (the device's caches); parameters used by a stage are register-mapped
// constants (ShaderCompiler.h) that reach the device through the manager's constant calls.
//
// The pass loop: SetTechnique, Begin(&passes, flags), then for each pass BeginPass(i) (sets the
// pass's states, binds its vertex and pixel shaders, the textures of the samplers its stages
// read, and uploads the constants), the caller draws, CommitChanges after parameter changes
// inside a pass, EndPass; finally End. States are never saved or restored by Begin/End (the
// render device keeps its own state stacks).
#pragma once
#include "platform/d3d9gl/EffectPool.h"
#include "platform/d3d9gl/ShaderCompiler.h"

// Receives every state an effect sets.
class ID3DXEffectStateManager : public IUnknownD3D {
public:
    virtual HRESULT QueryInterface(const void* id, void** object) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(uint32_t index, BOOL enable) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) = 0;
    virtual HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) = 0;
    virtual HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) = 0;
    virtual HRESULT SetNPatchMode(float segments) = 0;
    virtual HRESULT SetFVF(uint32_t fvf) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) = 0;
};

enum D3DXPARAMETER_CLASS : uint32_t {
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_OBJECT = 4,
};

enum D3DXPARAMETER_TYPE : uint32_t {
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_STRING = 4,
    D3DXPT_TEXTURE = 5,
};

struct D3DXEFFECT_DESC {
    const char* Creator = nullptr;
    uint32_t Parameters = 0;
    uint32_t Techniques = 0;
    uint32_t Functions = 0;
};

struct D3DXTECHNIQUE_DESC {
    const char* Name = nullptr;
    uint32_t Passes = 0;
    uint32_t Annotations = 0;
};

// Of a parameter or of an annotation (which has no semantic and no annotations).
struct D3DXPARAMETER_DESC {
    const char* Name = nullptr;
    const char* Semantic = nullptr;
    D3DXPARAMETER_CLASS Class = D3DXPC_SCALAR;
    D3DXPARAMETER_TYPE Type = D3DXPT_VOID;
    uint32_t Rows = 0;
    uint32_t Columns = 0;
    uint32_t Elements = 0;  // 0 for no array
    uint32_t Annotations = 0;
    uint32_t Flags = 0;     // D3DX_PARAMETER_SHARED for a pool parameter
    uint32_t Bytes = 0;
};

constexpr uint32_t D3DX_PARAMETER_SHARED = 1;
constexpr uint32_t D3DXFX_DONOTSAVESTATE = 1;
constexpr uint32_t D3DXFX_DONOTSAVESHADERSTATE = 2;
constexpr uint32_t D3DXSHADER_NO_PRESHADER = 256;

// Handles are the effect's own records; a handle of another effect, or null, is refused with
// D3DERR_INVALIDCALL (getters of handles answer null).
class ID3DXEffect : public IUnknownD3D {
public:
    virtual HRESULT GetDesc(D3DXEFFECT_DESC* desc) = 0;
    virtual D3DXHANDLE GetTechnique(uint32_t index) = 0;
    virtual HRESULT GetTechniqueDesc(D3DXHANDLE technique, D3DXTECHNIQUE_DESC* desc) = 0;
    // D3D_OK when every pass's stages compiled and were created; E_FAIL otherwise.
    virtual HRESULT ValidateTechnique(D3DXHANDLE technique) = 0;
    virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    virtual D3DXHANDLE GetCurrentTechnique() = 0;
    virtual D3DXHANDLE GetParameter(D3DXHANDLE parent, uint32_t index) = 0;
    // The first parameter whose semantic equals the text ignoring case; the parent must be null.
    virtual D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) = 0;
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) = 0;
    virtual HRESULT GetParameterDesc(D3DXHANDLE parameter, D3DXPARAMETER_DESC* desc) = 0;
    // Annotations of a technique, a pass or a parameter; by name exactly.
    virtual D3DXHANDLE GetAnnotation(D3DXHANDLE object, uint32_t index) = 0;
    virtual D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) = 0;
    // Of an annotation or a parameter of that type (a string only of an annotation).
    virtual HRESULT GetBool(D3DXHANDLE handle, BOOL* value) = 0;
    virtual HRESULT GetInt(D3DXHANDLE handle, int32_t* value) = 0;
    virtual HRESULT GetFloat(D3DXHANDLE handle, float* value) = 0;
    virtual HRESULT GetString(D3DXHANDLE handle, const char** value) = 0;
    virtual HRESULT GetValue(D3DXHANDLE parameter, void* data, uint32_t bytes) = 0;
    // Setters write the parameter's value (while a parameter block records, the block instead).
    // Scalars convert among bool, int and float; vectors and matrices need a float parameter;
    // values past the parameter's size are dropped.
    virtual HRESULT SetBool(D3DXHANDLE parameter, BOOL value) = 0;
    virtual HRESULT SetInt(D3DXHANDLE parameter, int32_t value) = 0;
    virtual HRESULT SetFloat(D3DXHANDLE parameter, float value) = 0;
    virtual HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector) = 0;
    virtual HRESULT SetMatrix(D3DXHANDLE parameter, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetIntArray(D3DXHANDLE parameter, const int32_t* values, uint32_t count) = 0;
    virtual HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, uint32_t count) = 0;
    virtual HRESULT SetVectorArray(D3DXHANDLE parameter, const D3DXVECTOR4* vectors, uint32_t count) = 0;
    virtual HRESULT SetMatrixArray(D3DXHANDLE parameter, const D3DMATRIX* matrices, uint32_t count) = 0;
    virtual HRESULT SetMatrixPointerArray(D3DXHANDLE parameter, const D3DMATRIX* const* matrices,
                                          uint32_t count) = 0;
    // Needs a current technique; writes its pass count.
    virtual HRESULT Begin(uint32_t* passes, uint32_t flags) = 0;
    virtual HRESULT BeginPass(uint32_t pass) = 0;
    // Uploads what the parameters feed in the current pass (constants, textures, states).
    virtual HRESULT CommitChanges() = 0;
    virtual HRESULT EndPass() = 0;
    virtual HRESULT End() = 0;
    // Set* calls between Begin and End are recorded into a block instead of applied; Apply
    // writes the recorded values, Delete frees the block (the effect frees the rest at its end).
    virtual HRESULT BeginParameterBlock() = 0;
    virtual D3DXHANDLE EndParameterBlock() = 0;
    virtual HRESULT ApplyParameterBlock(D3DXHANDLE block) = 0;
    virtual HRESULT DeleteParameterBlock(D3DXHANDLE block) = 0;
    // The manager (referenced) receives every state from now on; null sets them on the device.
    virtual HRESULT SetStateManager(ID3DXEffectStateManager* manager) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// Parses and builds the effect: macros end with {null, null} and may be null, the include
// handler reads #include files, the pool (may be null) holds the shared parameters. A parse
// error fails with E_FAIL and "name line N: message" in errors (name "effect" for the source
// itself); stages that don't compile leave their techniques invalid and their texts in errors.
HRESULT D3DXCreateEffect(IDirect3DDevice9* device, const void* source, uint32_t length, const D3DXMACRO* defines,
                         ID3DXInclude* include, uint32_t flags, ID3DXEffectPool* pool, ID3DXEffect** effect,
                         ID3DXBuffer** errors);
