// The objects of the Direct3D-9-shaped device layer: the Direct3D object that answers for the
// adapter, the device made from it, and the reference-counted resources the device hands out.
// Two backends implement them: OpenGL 4.5 (compatibility profile) on an SDL window, and any
// backend installed with SetDirect3DFactory. The render device reaches them only through
// Direct3DCreate9 and the interfaces below.
//
// Layer conventions: Direct3D's top-left origin and [0, 1] depth are kept (row 0 of every
// read-back is the top); states are stored when set and take effect at draw time.
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstdint>
#include <vector>

// Reference counting shared by every layer object.
class IUnknownD3D {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknownD3D() = default;
};

class IDirect3DSurface9 : public IUnknownD3D {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // Only surfaces of lockable textures lock; the rectangle must be null (the whole level).
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class IDirect3DQuery9 : public IUnknownD3D {
public:
    virtual D3DQUERYTYPE GetType() = 0;
    virtual uint32_t GetDataSize() = 0;
    virtual HRESULT Issue(uint32_t flags) = 0;
    virtual HRESULT GetData(void* data, uint32_t size, uint32_t flags) = 0;
};

// Textures keep every level in memory in Direct3D's byte layout (B, G, R, A for A8R8G8B8,
// packed 16-bit words, DXT blocks; row 0 = top = v 0); an unlock sends the level to the GPU.
class IDirect3DBaseTexture9 : public IUnknownD3D {
public:
    virtual D3DRESOURCETYPE GetType() = 0;
    virtual uint32_t GetLevelCount() = 0;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags) = 0;
    virtual HRESULT UnlockRect(uint32_t level) = 0;
};

class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect,
                             uint32_t flags) = 0;
    virtual HRESULT UnlockRect(D3DCUBEMAP_FACES face, uint32_t level) = 0;
};

class IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT GetLevelDesc(uint32_t level, D3DVOLUME_DESC* desc) = 0;
    virtual HRESULT LockBox(uint32_t level, D3DLOCKED_BOX* locked, const void* box, uint32_t flags) = 0;
    virtual HRESULT UnlockBox(uint32_t level) = 0;
};

// Buffers: Lock maps offset..offset + size (size 0: to the end) and fails with INVALIDCALL past
// the end or while locked; DISCARD gives fresh storage, NOOVERWRITE writes without waiting for
// the GPU, READONLY maps for reading.
class IDirect3DVertexBuffer9 : public IUnknownD3D {
public:
    virtual HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};
class IDirect3DIndexBuffer9 : public IUnknownD3D {
public:
    virtual HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};
class IDirect3DVertexDeclaration9 : public IUnknownD3D {
public:
    // With null elements only the count (end element included) is written.
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t* count) = 0;
};

// Shaders made from the code of D3DXCompileShader or D3DXAssembleShader (ShaderCompiler.h).
class IDirect3DVertexShader9 : public IUnknownD3D {};
class IDirect3DPixelShader9 : public IUnknownD3D {};

class IDirect3DDevice9 : public IUnknownD3D {
public:
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                                  IDirect3DSurface9** surface) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Present(const void* sourceRect, const void* destRect, void* window, const void* dirtyRegion) = 0;
    // Clears the rectangles (all of the viewport when there are none), clipped to the viewport.
    virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                          uint32_t stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    // The rectangle D3DRS_SCISSORTESTENABLE clips to (x2 and y2 exclusive), cut to the target;
    // setting a render target makes it the whole target. One with x2 < x1 or y2 < y1 is refused.
    virtual HRESULT SetScissorRect(const D3DRECT* rect) = 0;
    virtual void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp) = 0;
    virtual void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP* ramp) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) = 0;
    virtual HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) = 0;
    virtual HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                                    uint32_t stride) = 0;
    virtual HRESULT SetStreamSourceFreq(uint32_t stream, uint32_t setting) = 0;
    virtual HRESULT SetFVF(uint32_t fvf) = 0;
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT SetIndices(IDirect3DIndexBuffer9* indices) = 0;
    virtual HRESULT SetNPatchMode(float segments) = 0;
    // Draws from the bound streams with the bound vertex and pixel shaders (a draw without both
    // is refused with INVALIDCALL); the indexed form reads the bound index buffer from
    // startIndex and adds baseVertexIndex to every index. Stream 0 at INDEXEDDATA | n with
    // stream 1 at INSTANCEDATA | 1 draws n instances, stream 1 advancing once per instance.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minIndex,
                                         uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) = 0;
    // WORLD, VIEW, PROJECTION and TEXTURE0..7 are kept; any other state is refused.
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    // User clip planes 0..5 as (a, b, c, d) of a x + b y + c z + d = 0.
    virtual HRESULT SetClipPlane(uint32_t index, const float* plane) = 0;
    virtual HRESULT GetClipPlane(uint32_t index, float* plane) = 0;
    // With a null query pointer only answers whether the type is available.
    virtual HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) = 0;
    // Buffers and declarations. The handle argument of Direct3D is dropped (always null).
    virtual HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer) = 0;
    virtual HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer) = 0;
    // elements ends with D3DDECL_END.
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT EvictManagedResources() = 0;
    // Levels 0 = the full chain. Render targets and depth textures live in the default pool and
    // don't lock; the shared handle must be null.
    virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle) = 0;
    virtual HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                      D3DPOOL pool, IDirect3DCubeTexture9** texture, void* sharedHandle) = 0;
    virtual HRESULT CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                        uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DVolumeTexture9** texture, void* sharedHandle) = 0;
    // A surface in system memory (SCRATCH or SYSTEMMEM pool) for reading back and converting
    // pixels: any colour format the textures take, lockable whole; the shared handle must be null.
    virtual HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DSurface9** surface, void* sharedHandle) = 0;
    // Shaders and their register files (see ShaderCompiler.h for the stage convention). Code
    // of the wrong stage or not made by the layer's compiler is refused with INVALIDCALL; null
    // binds the fixed-function side. The vertex stage has 256 float4, 16 int4 and 16 bool
    // registers, the pixel stage the float4 count of its shader version, 16 int4 and 16 bool; a
    // range past the end is refused with INVALIDCALL.
    virtual HRESULT CreateVertexShader(const uint32_t* code, IDirect3DVertexShader9** shader) = 0;
    virtual HRESULT CreatePixelShader(const uint32_t* code, IDirect3DPixelShader9** shader) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) = 0;
    virtual HRESULT GetVertexShaderConstantF(uint32_t start, float* data, uint32_t count) = 0;
    virtual HRESULT GetVertexShaderConstantI(uint32_t start, int32_t* data, uint32_t count) = 0;
    virtual HRESULT GetVertexShaderConstantB(uint32_t start, BOOL* data, uint32_t count) = 0;
    virtual HRESULT GetPixelShaderConstantF(uint32_t start, float* data, uint32_t count) = 0;
    virtual HRESULT GetPixelShaderConstantI(uint32_t start, int32_t* data, uint32_t count) = 0;
    virtual HRESULT GetPixelShaderConstantB(uint32_t start, BOOL* data, uint32_t count) = 0;
    // Fixed-function lights 0..7 and the material, stored for the fixed-function side.
    virtual HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(uint32_t index, BOOL enable) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    // The hardware cursor: an A8R8G8B8 image whose hot spot lies inside it, moved in screen
    // coordinates; ShowCursor answers whether it was shown before.
    virtual HRESULT SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, IDirect3DSurface9* image) = 0;
    virtual void SetCursorPosition(int x, int y, uint32_t flags) = 0;
    virtual BOOL ShowCursor(BOOL show) = 0;
    // Render targets and depth-stencil surfaces. Target 0 only; a target is the back buffer or
    // a level of a render-target texture, and setting it makes the viewport the whole target.
    // A depth-stencil surface is the automatic one, one made by CreateDepthStencilSurface or a
    // level of a depth texture; null draws without one. The back buffer and render-target levels
    // lock for reading only (D3DLOCK_READONLY), row 0 = top, in the surface's format.
    virtual HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) = 0;
    virtual HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) = 0;
    virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) = 0;
    virtual HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality,
                                              BOOL discard, IDirect3DSurface9** surface, void* sharedHandle) = 0;
    // Copies a rectangle of a render target onto one of another (null: the whole surface),
    // scaled with D3DTEXF_NONE/POINT (nearest) or D3DTEXF_LINEAR.
    virtual HRESULT StretchRect(IDirect3DSurface9* source, const D3DRECT* sourceRect, IDirect3DSurface9* dest,
                                const D3DRECT* destRect, uint32_t filter) = 0;

    // Layer additions. The back buffer as ARGB words, row 0 = top.
    virtual HRESULT ReadBackBuffer(std::vector<uint32_t>& argb, uint32_t& width, uint32_t& height) = 0;
    // The calling thread gives the device up: its work is finished before another thread goes
    // on, and its context is released (taken again at its next call). A thread that used the
    // device calls it before it ends.
    virtual void HandOver() = 0;
};

class IDirect3D9 : public IUnknownD3D {
public:
    virtual uint32_t GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) = 0;
    virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                    D3DFORMAT backBufferFormat, BOOL windowed) = 0;
    virtual HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, uint32_t usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT format) = 0;
    virtual HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                               D3DMULTISAMPLE_TYPE multiSampleType, uint32_t* qualityLevels) = 0;
    // focusWindow and hDeviceWindow are SDL windows created with OpenGL support.
    virtual HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, void* focusWindow, uint32_t behaviorFlags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;
};

// The Direct3D object of the installed backend (OpenGL unless a factory is set); null when the
// SDK version is not 32 or no adapter answers.
IDirect3D9* Direct3DCreate9(uint32_t sdkVersion);

// Replaces the backend that Direct3DCreate9 uses; null restores OpenGL.
using Direct3DFactory = IDirect3D9* (*)(uint32_t sdkVersion);
void SetDirect3DFactory(Direct3DFactory factory);
