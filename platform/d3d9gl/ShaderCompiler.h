// The shader compiler of the layer, shaped like the D3DX calls the render device makes:
// D3DXCompileShader turns the source of one shader stage, with macros and an include handler,
// into code for CreateVertexShader / CreatePixelShader and a constant table; D3DXAssembleShader
// does the same for the files that stand for shader assembly. Both take GLSL.
//
// The shader-stage convention (shaders, effects and generated fixed-function code keep it):
// - The source is GLSL 4.50 (compatibility profile) without a #version line; the compiler adds
//   it, then one "#define name definition" line per macro in list order, then the source with
//   every #include "name" / #include <name> line replaced by the file the include handler
//   gives (nested up to 16 deep).
// - The entry is a `void entry()` function that writes the stage's outputs; the compiler adds
//   the stage's main() that calls it (assembly files write main() themselves).
// - Vertex inputs are named by declaration usage and index and read from the attribute
//   locations of GlVertexDeclaration.h: in_POSITION0 (also in_POSITIONT0) 0, in_NORMAL0 1,
//   in_COLOR0..1 2..3, in_TEXCOORD0..7 4..11, in_TANGENT0 12.
// - Varyings are TEXCOORD0..7 and COLOR0..1 (out in the vertex stage, in in the pixel stage);
//   a vertex stage may also write `out float FOG`, the fog factor (1 = no fog) that the pixel
//   stage's colour is blended with when fog is on (after a pixel shader too);
//   the vertex stage writes gl_Position in Direct3D's clip space, the pixel stage writes colour 0
//   (its one `out vec4`).
// - The main() the compiler adds to a vertex stage moves gl_Position by half a pixel, so that
//   Direct3D's pixel centres (at integer coordinates) fall on GL's; the device keeps the offset
//   of the current viewport in uniform block binding kPixelCentreBinding (GlDrawState.h).
// - Macro definitions are text: "true" is GLSL's boolean, so conditionals test a switch with
//   #ifdef and code reads its value.
// - Every top-level `uniform` of type float, vec2-4, mat4, int, ivec2-4 or bool (arrays with a
//   number or a macro as size) is a constant bound to a register range: float types to float4
//   registers (a mat4 takes four, one per column, so `v * m` is the row-vector product), int
//   types to int4 registers, bool to bool registers. `layout(location = n)` names the first
//   register; the others get the lowest free range, in declaration order. A `= value`
//   initialiser is the constant's default. The table reports the ranges, and at draw time the
//   device uploads the registers of each range to the uniform of the bound programs. Samplers
//   are no constants (textures bind by stage).
// - A uniform named ff_... is device state, no constant: ff_bumpEnvMatrix (vec4[8]) holds each
//   texture stage's bump-environment matrix (m00, m01, m10, m11), given at every draw.
// - Constants are read from every uniform declaration of the text, also inside a conditional
//   that the macros leave out (such a constant keeps its registers and is not uploaded).
//
// The code is checked by GL when a context of the device is current on the calling thread
// (the render thread); otherwise the shader creation reports what GL refuses.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

struct D3DXMACRO {
    const char* Name;
    const char* Definition;
};

enum D3DXINCLUDE_TYPE : uint32_t {
    D3DXINC_LOCAL = 0,
    D3DXINC_SYSTEM = 1,
};

// Reads the files of #include lines: Open gives the bytes of the named file (parent data is the
// text of the including file, null for the top level), Close gets them back.
class ID3DXInclude {
public:
    virtual HRESULT Open(D3DXINCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                         uint32_t* bytes) = 0;
    virtual HRESULT Close(const void* data) = 0;

protected:
    ~ID3DXInclude() = default;
};

class ID3DXBuffer : public IUnknownD3D {
public:
    virtual void* GetBufferPointer() = 0;
    virtual uint32_t GetBufferSize() = 0;
};

using D3DXHANDLE = const char*;

enum D3DXREGISTER_SET : uint32_t {
    D3DXRS_BOOL = 0,
    D3DXRS_INT4 = 1,
    D3DXRS_FLOAT4 = 2,
};

struct D3DXCONSTANTTABLE_DESC {
    const char* Creator = nullptr;
    uint32_t Version = 0;
    uint32_t Constants = 0;
};

struct D3DXCONSTANT_DESC {
    const char* Name = nullptr;
    D3DXREGISTER_SET RegisterSet = D3DXRS_FLOAT4;
    uint32_t RegisterIndex = 0;
    uint32_t RegisterCount = 0;
    uint32_t Rows = 1;     // registers of one element (4 for a mat4)
    uint32_t Columns = 1;  // components read of each register
    uint32_t Elements = 1;
};

struct D3DXVECTOR4 {
    float x, y, z, w;
};

// Constants of compiled code, found by name at the top level (the parent must be null). The
// setters write the registers of the constant's range on the device (vertex or pixel by the
// stage the code was compiled for); values past the constant's size are dropped.
class ID3DXConstantTable : public IUnknownD3D {
public:
    virtual HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* desc) = 0;
    virtual D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) = 0;
    // One description per handle (count is set to 1).
    virtual HRESULT GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* desc, uint32_t* count) = 0;
    virtual HRESULT SetDefaults(IDirect3DDevice9* device) = 0;
    virtual HRESULT SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, int32_t value) = 0;
    virtual HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value) = 0;
    virtual HRESULT SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vector) = 0;
    // Row-major Direct3D matrices; each lands transposed (one column per register).
    virtual HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetIntArray(IDirect3DDevice9* device, D3DXHANDLE constant, const int32_t* values,
                                uint32_t count) = 0;
    virtual HRESULT SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* values,
                                  uint32_t count) = 0;
    virtual HRESULT SetVectorArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vectors,
                                   uint32_t count) = 0;
    virtual HRESULT SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DMATRIX* matrices,
                                   uint32_t count) = 0;
    virtual HRESULT SetMatrixPointerArray(IDirect3DDevice9* device, D3DXHANDLE constant,
                                          const D3DMATRIX* const* matrices, uint32_t count) = 0;
};

// Profiles vs_1_1 and vs_2_0 make vertex code; ps_1_1, ps_1_3, ps_1_4, ps_2_0 and ps_2_a pixel
// code; any other profile fails with its error text. Defines end with a {null, null} entry and
// may be null, as may the include handler (an #include then fails). On failure the errors
// buffer (when asked for) holds the text and the result is E_FAIL.
HRESULT D3DXCompileShader(const char* source, uint32_t length, const D3DXMACRO* defines, ID3DXInclude* include,
                          const char* entry, const char* profile, uint32_t flags, ID3DXBuffer** code,
                          ID3DXBuffer** errors, ID3DXConstantTable** constants);
// The same without macros, for code whose main() is written in the file: type 0 makes vertex
// code, any other value pixel code.
HRESULT D3DXAssembleShader(const char* source, uint32_t length, ID3DXInclude* include, int type, uint32_t flags,
                           ID3DXBuffer** code, ID3DXBuffer** errors);
