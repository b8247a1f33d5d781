// The Direct3D 9 render device behind IDevice (see IDevice.h). It keeps the Direct3D object and
// device of the device layer, the presentation parameters, the capabilities and the formats
// chosen for the adapter, a cache of every render, texture-stage and sampler state, texture,
// stream and declaration it sets (so that Direct3D is called only when a value changes), and
// the frame statistics. The render managers (textures, buffers, shaders, effects, targets) add
// their data to it. The caller of the non-virtual members is the device itself and its tests.
#pragma once
#include "Core/Allocate.h"
#include "Core/math/CMatrix.h"
#include "dxrender9/BufferRecords.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/MeshSlot.h"
#include "dxrender9/QueryRegistry.h"
#include "dxrender9/StateGroups.h"
#include "dxrender9/TexMan.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/EffectPool.h"
#include "platform/d3d9gl/ShaderCompiler.h"
#include "dxrender9/shaders/ShaderMacro.h"
#include "dxrender9/shaders/hlsl/HlslShaderImpl.h"
#include "dxrender9/effects/EffectStateManager.h"
#include "dxrender9/effects/EffectTypes.h"

#include <map>
#include <vector>

class ID3DXFont;

namespace tkx {

class CDevice : public IDevice, public KernelHeap {
public:
    static constexpr int kStages = 8;
    static constexpr int kStreams = 4;
    static constexpr int kFrequencyStreams = 8;
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;
    static constexpr const char* kCompatibilityFile = "data\\DeviceCompatible.xml";

    CDevice();
    ~CDevice() override;
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    int Release() override;
    int AddRef() override;
    int OwnerCall(uint32_t argument) override;

    // Creation (the reference counting comes from IRefCounted).
    bool Create() override;
    bool Init3D() override;
    // Display modes and reset.
    bool SwitchDisplayMode(void* window, int width, int height, bool fullScreen) override;
    bool Reset() override;
    // Render-state groups: PushAndSet, Push, Pop and Set of each group.
    HRESULT PushAndSetAlphaTest(int32_t value) override;
    void PushAlphaTest() override;
    HRESULT PopAlphaTest() override;
    HRESULT SetAlphaTest(int32_t value, bool changed) override;
    HRESULT PushAndSetBlendMode(int32_t value) override;
    void PushBlendMode() override;
    HRESULT PopBlendMode() override;
    HRESULT SetBlendMode(int32_t value, bool changed) override;
    HRESULT PushAndSetDepthMode(int32_t value) override;
    void PushDepthMode() override;
    HRESULT PopDepthMode() override;
    HRESULT SetDepthMode(int32_t value, bool changed) override;
    HRESULT PushAndSetCullMode(int32_t value) override;
    void PushCullMode() override;
    HRESULT PopCullMode() override;
    HRESULT SetCullMode(int32_t value, bool changed) override;
    HRESULT PushAndSetDepthFunc(int32_t value) override;
    void PushDepthFunc() override;
    HRESULT PopDepthFunc() override;
    HRESULT SetDepthFunc(int32_t value, bool changed) override;
    HRESULT PushAndSetLighting(bool value) override;
    void PushLighting() override;
    HRESULT PopLighting() override;
    HRESULT SetLighting(bool value, bool changed) override;
    HRESULT PushAndSetAmbient(int32_t value) override;
    void PushAmbient() override;
    HRESULT PopAmbient() override;
    HRESULT SetAmbient(int32_t value, bool changed) override;
    HRESULT PushAndSetFogEnable(bool value) override;
    void PushFogEnable() override;
    HRESULT PopFogEnable() override;
    HRESULT SetFogEnable(bool value, bool changed) override;
    HRESULT PushAndSetFogColor(int32_t value) override;
    void PushFogColor() override;
    HRESULT PopFogColor() override;
    HRESULT SetFogColor(int32_t value, bool changed) override;
    HRESULT PushAndSetFogVertexMode(int32_t value) override;
    void PushFogVertexMode() override;
    HRESULT PopFogVertexMode() override;
    HRESULT SetFogVertexMode(int32_t value, bool changed) override;
    HRESULT PushAndSetFogStart(float value) override;
    void PushFogStart() override;
    HRESULT PopFogStart() override;
    HRESULT SetFogStart(float value, bool changed) override;
    HRESULT PushAndSetFogEnd(float value) override;
    void PushFogEnd() override;
    HRESULT PopFogEnd() override;
    HRESULT SetFogEnd(float value, bool changed) override;
    HRESULT PushAndSetFillMode(int32_t value) override;
    void PushFillMode() override;
    HRESULT PopFillMode() override;
    HRESULT SetFillMode(int32_t value, bool changed) override;
    HRESULT PushAndSetDepthBias(float value) override;
    void PushDepthBias() override;
    HRESULT PopDepthBias() override;
    HRESULT SetDepthBias(float value, bool changed) override;
    HRESULT PushAndSetSlopeScaleDepthBias(float value) override;
    void PushSlopeScaleDepthBias() override;
    HRESULT PopSlopeScaleDepthBias() override;
    HRESULT SetSlopeScaleDepthBias(float value, bool changed) override;
    HRESULT PushAndSetShadeMode(int32_t value) override;
    void PushShadeMode() override;
    HRESULT PopShadeMode() override;
    HRESULT SetShadeMode(int32_t value, bool changed) override;
    HRESULT PushAndSetPointSpriteEnable(int32_t value) override;
    void PushPointSpriteEnable() override;
    HRESULT PopPointSpriteEnable() override;
    HRESULT SetPointSpriteEnable(int32_t value, bool changed) override;
    HRESULT PushAndSetPointScaleEnable(int32_t value) override;
    void PushPointScaleEnable() override;
    HRESULT PopPointScaleEnable() override;
    HRESULT SetPointScaleEnable(int32_t value, bool changed) override;
    HRESULT PushAndSetPointSizeMin(float value) override;
    void PushPointSizeMin() override;
    HRESULT PopPointSizeMin() override;
    HRESULT SetPointSizeMin(float value, bool changed) override;
    HRESULT PushAndSetPointSizeMax(float value) override;
    void PushPointSizeMax() override;
    HRESULT PopPointSizeMax() override;
    HRESULT SetPointSizeMax(float value, bool changed) override;
    HRESULT PushAndSetPointSize(float value) override;
    void PushPointSize() override;
    HRESULT PopPointSize() override;
    HRESULT SetPointSize(float value, bool changed) override;
    HRESULT PushAndSetPointScaleA(float value) override;
    void PushPointScaleA() override;
    HRESULT PopPointScaleA() override;
    HRESULT SetPointScaleA(float value, bool changed) override;
    HRESULT PushAndSetPointScaleB(float value) override;
    void PushPointScaleB() override;
    HRESULT PopPointScaleB() override;
    HRESULT SetPointScaleB(float value, bool changed) override;
    HRESULT PushAndSetPointScaleC(float value) override;
    void PushPointScaleC() override;
    HRESULT PopPointScaleC() override;
    HRESULT SetPointScaleC(float value, bool changed) override;
    HRESULT PushAndSetTextureFactor(int32_t value) override;
    void PushTextureFactor() override;
    HRESULT PopTextureFactor() override;
    HRESULT SetTextureFactor(int32_t value, bool changed) override;
    HRESULT PushAndSetLocalViewer(bool value) override;
    void PushLocalViewer() override;
    HRESULT PopLocalViewer() override;
    HRESULT SetLocalViewer(bool value, bool changed) override;
    HRESULT PushAndSetSpecularEnable(bool value) override;
    void PushSpecularEnable() override;
    HRESULT PopSpecularEnable() override;
    HRESULT SetSpecularEnable(bool value, bool changed) override;
    HRESULT PushAndSetColorWriteEnable(int32_t value) override;
    void PushColorWriteEnable() override;
    HRESULT PopColorWriteEnable() override;
    HRESULT SetColorWriteEnable(int32_t value, bool changed) override;
    HRESULT PushAndSetDitherEnable(bool value) override;
    void PushDitherEnable() override;
    HRESULT PopDitherEnable() override;
    HRESULT SetDitherEnable(bool value, bool changed) override;
    HRESULT PushAndSetNPatchSegments(float value) override;
    void PushNPatchSegments() override;
    HRESULT PopNPatchSegments() override;
    HRESULT SetNPatchSegments(float value, bool changed) override;
    HRESULT PushAndSetStencilEnable(bool value) override;
    void PushStencilEnable() override;
    HRESULT PopStencilEnable() override;
    HRESULT SetStencilEnable(bool value, bool changed) override;
    HRESULT PushAndSetStencilMask(int32_t value) override;
    void PushStencilMask() override;
    HRESULT PopStencilMask() override;
    HRESULT SetStencilMask(int32_t value, bool changed) override;
    HRESULT PushAndSetStencilRef(int32_t value) override;
    void PushStencilRef() override;
    HRESULT PopStencilRef() override;
    HRESULT SetStencilRef(int32_t value, bool changed) override;
    HRESULT PushAndSetStencilWriteMask(int32_t value) override;
    void PushStencilWriteMask() override;
    HRESULT PopStencilWriteMask() override;
    HRESULT SetStencilWriteMask(int32_t value, bool changed) override;
    HRESULT PushAndSetStencilFunc(int32_t value) override;
    void PushStencilFunc() override;
    HRESULT PopStencilFunc() override;
    HRESULT SetStencilFunc(int32_t value, bool changed) override;
    HRESULT PushAndSetStencilFail(int32_t value) override;
    void PushStencilFail() override;
    HRESULT PopStencilFail() override;
    HRESULT SetStencilFail(int32_t value, bool changed) override;
    HRESULT PushAndSetStencilZFail(int32_t value) override;
    void PushStencilZFail() override;
    HRESULT PopStencilZFail() override;
    HRESULT SetStencilZFail(int32_t value, bool changed) override;
    HRESULT PushAndSetStencilPass(int32_t value) override;
    void PushStencilPass() override;
    HRESULT PopStencilPass() override;
    HRESULT SetStencilPass(int32_t value, bool changed) override;
    HRESULT PushAndSetTwoSidedStencil(bool value) override;
    void PushTwoSidedStencil() override;
    HRESULT PopTwoSidedStencil() override;
    HRESULT SetTwoSidedStencil(bool value, bool changed) override;
    HRESULT PushAndSetCcwStencilFunc(int32_t value) override;
    void PushCcwStencilFunc() override;
    HRESULT PopCcwStencilFunc() override;
    HRESULT SetCcwStencilFunc(int32_t value, bool changed) override;
    HRESULT PushAndSetCcwStencilFail(int32_t value) override;
    void PushCcwStencilFail() override;
    HRESULT PopCcwStencilFail() override;
    HRESULT SetCcwStencilFail(int32_t value, bool changed) override;
    HRESULT PushAndSetCcwStencilZFail(int32_t value) override;
    void PushCcwStencilZFail() override;
    HRESULT PopCcwStencilZFail() override;
    HRESULT SetCcwStencilZFail(int32_t value, bool changed) override;
    HRESULT PushAndSetCcwStencilPass(int32_t value) override;
    void PushCcwStencilPass() override;
    HRESULT PopCcwStencilPass() override;
    HRESULT SetCcwStencilPass(int32_t value, bool changed) override;
    HRESULT PushAndSetMultisampleAntialias(bool value) override;
    void PushMultisampleAntialias() override;
    HRESULT PopMultisampleAntialias() override;
    HRESULT SetMultisampleAntialias(bool value, bool changed) override;
    HRESULT PushAndSetMultisampleMask(int32_t value) override;
    void PushMultisampleMask() override;
    HRESULT PopMultisampleMask() override;
    HRESULT SetMultisampleMask(int32_t value, bool changed) override;
    // Camera, view, world and projection matrices.
    void SetCameraMatrix(const CMatrix* matrix) override;
    const CMatrix* GetCameraMatrix() override;
    const CVector* GetCameraPosition() override;
    void PushMultiplyViewMatrix(const CMatrix* matrix) override;
    void PushViewMatrix() override;
    void PopViewMatrix() override;
    void PreMultiplyViewMatrix(const CMatrix* matrix) override;
    void PostMultiplyViewMatrix(const CMatrix* matrix) override;
    const CMatrix* GetViewMatrix() override;
    const CMatrix* GetInverseViewMatrix() override;
    void SetViewMatrix(const CMatrix* matrix) override;
    void GetViewAxes(CVector* right, CVector* up, CVector* forward) override;
    const CVector* GetEyePosition() override;
    const CVector* GetViewTranslation() override;
    void SetWorldMatrix(const CMatrix* matrix) override;
    const CMatrix* GetWorldMatrix() override;
    void PushWorldMatrix() override;
    void PopWorldMatrix() override;
    void SetProjectionMatrix(const CMatrix* matrix) override;
    const CMatrix* GetProjectionMatrix() override;
    void PushProjectionMatrix() override;
    void PopProjectionMatrix() override;
    const CMatrix* GetTotalMatrix() override;
    void ScreenToRay(CVector* direction, float x, float y) override;
    void EyeOffsetToScreen(float* x, float* y, float* depth, const CVector* offset) override;
    void ProjectToViewport(CVector* out, const CVector* point) override;
    // Texture coordinate generation and transforms.
    void SetTexGenPlanarXZ(int stage, float scaleU, float scaleV, float centreX, float centreZ, float angle, bool cameraSpace, float unused0, float unused1, float unused2, float unused3) override;
    void SetTexGenFromPosition2(int stage, const CMatrix* matrix, bool cameraSpace) override;
    void SetTexGenFromPosition3(int stage, const CMatrix* matrix, bool cameraSpace) override;
    void SetTextureTransformFlags(int stage, int kind) override;
    void SetTexCoordIndex(int stage, int kind, int index) override;
    void ResetTexCoords(int stage) override;
    void SetTextureMatrix(int stage, const CMatrix* matrix) override;
    void SetBumpEnvMatrix(int stage, uint32_t m00, uint32_t m01, uint32_t m10, uint32_t m11) override;
    // Render to texture.
    bool RenderToTexStart(TexHandle* texture, bool withDepth, TexHandle* depthTexture) override;
    void RenderToTexEnd() override;
    void StretchRenderTargetToTexture(TexHandle* texture) override;
    // Frame.
    int CheckDevice() override;
    void SetAppActive(bool active) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool IsInScene() override;
    bool Present() override;
    void Clear(uint32_t flags, D3DCOLOR color) override;
    void GetViewport(D3DVIEWPORT9* viewport) override;
    bool SetViewport(const D3DVIEWPORT9& viewport) override;
    void SetScissorRect(const D3DRECT* rect) override;
    void RegisterResetCallback(IDeviceResetCallback* callback) override;
    void UnregisterResetCallback(IDeviceResetCallback* callback) override;
    void SetGamma(float gamma, float brightness, float contrast) override;
    // Capabilities. A masked feature is answered false (DeviceFeatureMask.cpp).
    bool GetFeature(int feature) override;
    // The switch for tests and benchmarks that compare a path with and without a feature; a
    // feature out of range is ignored.
    void MaskFeature(int feature, bool masked);
    bool CheckMultiSampleType(D3DMULTISAMPLE_TYPE type) override;
    void SetTextureOp(int stage, int channel, int mode) override;
    void SetStreamSourceFreq(int stream, int kind, uint32_t count) override;
    float GetMaxPointSize() override;
    float GetMaxNPatchTessellationLevel() override;
    int GetMaxVertexShaderConst() override;
    // Textures.
    TexHandle LoadTexture(TexHandle* handle, const CStr& fileName, int flags) override;
    TexHandle CreateTexture(TexHandle* handle, const char* name, int width, int height, int kind) override;
    TexHandle CreateRenderTargetTexture(const char* name, int width, int height) override;
    TexHandle GetBufferedRenderTarget(int size) override;
    TexHandle GetFrameBufferTexture() override;
    int ReloadTextures() override;
    bool SaveTexturesInfo(const char* fileName) override;
    bool SetTexture(int stage, TexHandle handle, double phase) override;
    void ResetTexture(int stage) override;
    void ResetTexture2(int stage) override;
    void ResetTexture3(int stage) override;
    void DisableTextureStage(int stage) override;
    void RestartTextureAnimation(TexHandle handle) override;
    int AddRefTexture(TexHandle handle) override;
    int ReleaseTexture(TexHandle& handle) override;
    void SetTextureParam(TexHandle handle, int parameter, int value) override;
    bool GetTextureName(TexHandle handle, CStr& name) override;
    bool WriteTexturePixels(TexHandle handle, int width, int height, const void* source, int sourceKind, int level) override;
    void* LockTexture(TexHandle handle, int kind, int* pitch, int level) override;
    void UnlockTexture(TexHandle handle) override;
    bool ReadTexturePixels(void* destination, TexHandle handle) override;
    bool ReadTexturePixelsScaled(void* destination, TexHandle handle, int width, int height) override;
    void GetTextureSize(TexHandle handle, int* width, int* height) override;
    void CopyTexture(TexHandle destination, TexHandle source, bool allLevels) override;
    void GenerateTextureMips(TexHandle handle) override;
    void PaintTextureMips() override;
    // Full-screen quad.
    bool DrawFullScreenQuadEffect(IEffect* effect) override;
    bool DrawFullScreenQuad(bool inPass) override;
    // Index buffers.
    int CreateIndexBuffer(int* handle, int count, bool dynamic) override;
    void SetIbPoolFieldIndices(const IbPoolField& field, int baseVertexIndex) override;
    void SetIndices(int handle, int baseVertexIndex) override;
    uint16_t* LockIndexBuffer(int handle, int count, int firstIndex, uint32_t flags) override;
    uint16_t* LockIndexBufferStreaming(int handle, int count, int* firstIndex, bool* wrapped) override;
    void UnlockIndexBuffer(int handle) override;
    int ReleaseIndexBuffer(int& handle) override;
    int AddRefIndexBuffer(int handle) override;
    IbPoolField AddIbPoolField(int count) override;
    void ReleaseIbPoolField(IbPoolField& field) override;
    uint16_t* LockIbPoolField(const IbPoolField& field) override;
    void UnlockIbPoolField(const IbPoolField& field) override;
    bool SaveIbInfo(const char* fileName) override;
    // Vertex buffers.
    int CreateVertexBuffer(int* handle, VertexType type, int count, const char* name, uint32_t usage) override;
    void SetVbPoolField(const VbPoolField& field) override;
    void SetVertexBuffer(int handle) override;
    void SetStreamSourceVbPoolField(int stream, const VbPoolField& field) override;
    void SetStreamSource(int stream, int handle) override;
    void SetInstancedStreamSources(int handle0, int handle1) override;
    void* LockVertexBuffer(int handle, int count, int startVertex, uint32_t flags) override;
    void* LockVertexBufferStreaming(int handle, int count, int* startVertex, bool* wrapped) override;
    void UnlockVertexBuffer(int handle) override;
    int AddRefVertexBuffer(int handle) override;
    int ReleaseVertexBuffer(int& handle) override;
    bool SaveVbInfo(const char* fileName) override;
    VbPoolField AddVbPoolField(VertexType type, int count) override;
    void ReleaseVbPoolField(VbPoolField& field) override;
    void* LockVbPoolField(const VbPoolField& field) override;
    void UnlockVbPoolField(const VbPoolField& field) override;
    int GetVbStreaming(VertexType type) override;
    // Draw calls and fixed-function lights.
    bool DrawIndexedPrimitive(int kind, int minIndex, int vertexCount, int startIndex, int primitiveCount) override;
    bool DrawPrimitive(int kind, int startVertex, int primitiveCount) override;
    int GetMaxActiveLights() override;
    HRESULT LightEnable(int index, bool enable) override;
    HRESULT SetLight(int index, const DeviceLight& light) override;
    HRESULT SetMaterial(const D3DMATERIAL9& material) override;
    // Interface coordinates (no render-thread check).
    void VirtualToScreen(float& x, float& y) override;
    void ScreenToVirtual(float& x, float& y) override;
    // Back buffer, screenshots and texture files.
    bool CopyBackBufferToTexture(TexHandle handle) override;
    TexHandle GrabBackBuffer(TexHandle* handle, int width, int height) override;
    bool Screenshot(const char* fileName, int width, int height) override;
    bool SaveTextureSurface(TexHandle handle, const char* path) override;
    bool SaveTextureToFile(TexHandle handle, const char* path, int fileFormat) override;
    // Names.
    const char* GetBackBufferFormatName(int* bits = nullptr) override;
    const char* GetLastErrorName() override;
    // Clip planes, statistics, meshes.
    int GetMaxUserClipPlanes() override;
    void SetClipPlane(int index, float a, float b, float c, float d) override;
    void EnableClipPlane(int index, bool enable) override;
    int GetMaxAnisotropy() override;
    void ResetFrameStatistics() override;
    void GetFrameStatistics(FrameStatistics* statistics) override;
    void GetResourceStatistics(ResourceStatistics* statistics) override;
    void PrintEffectStatistics() override;
    bool OptimizeMeshToStrip(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices, int triangleCount, int unused, void** outVertices, int* outVertexCount, uint32_t** outRemap, uint16_t** outIndices, int* outIndexCount) override;
    bool OptimizeMesh(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices, int triangleCount, int unused, void** outVertices, int* outVertexCount, uint32_t** outRemap, uint16_t** outIndices, int* outIndexCount) override;
    IDirect3DDevice9* GetD3DDevice() override;
    // Shaders and effects.
    HRESULT SetVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t count) override;
    HRESULT SetVertexShaderConstantI(uint32_t startRegister, const int32_t* data, uint32_t count) override;
    HRESULT SetVertexShaderConstantB(uint32_t startRegister, const BOOL* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantI(uint32_t startRegister, const int32_t* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantB(uint32_t startRegister, const BOOL* data, uint32_t count) override;
    IAsmShader* LoadAsmShader(const char* fileName, int type) override;
    IHlslShader* LoadHlslShader(const char* fileName, const char* entryName, int profile, const Vector<int>& compileSwitches) override;
    IEffect* LoadEffect(const char* fileName, bool autoParameters, const Vector<int>& compileSwitches) override;
    bool ReloadShaders() override;
    Query* CreateQuery(D3DQUERYTYPE type) override;
    void SetShaderMacro(const ShaderMacro& macro) override;
    void RemoveShaderMacro(const char* name) override;
    bool DrawIndexedPrimitiveEffect(int kind, IEffect* effect, int minIndex, int vertexCount, int startIndex, int primitiveCount) override;
    bool DrawPrimitiveEffect(int kind, IEffect* effect, int startVertex, int primitiveCount) override;
    bool DrawIndexedPrimitiveInPass(int kind, int minIndex, int vertexCount, int startIndex, int primitiveCount) override;
    bool DrawPrimitiveInPass(int kind, int startVertex, int primitiveCount) override;
    // Cursor, stencil masks and threads.
    bool SetCursorCached(TexHandle handle, int hotSpotX, int hotSpotY, int frame) override;
    void SetCursorPosition(int x, int y) override;
    void ShowCursor(bool show) override;
    bool UpdateCursor() override;
    bool CanUseHardwareCursor(TexHandle handle) override;
    bool IsNV3x() override;
    void ResetSamplerStates() override;
    void BeginStencilMask() override;
    void UseStencilMask() override;
    void EndStencilMask() override;
    void SetRenderThreadId(uint32_t threadId) override;
    void EnableThreadSafeGuard(bool enable) override;
    void ResetTextureStages() override;
    // Operations the device adds after the interface's.
    virtual const CMatrix* GetEffectWorldMatrix();
    virtual bool SetCursor(TexHandle handle, int hotSpotX, int hotSpotY, int frame);

    // Format searches over the adapter's candidates; each check's result goes to m_lastResult.
    bool FindSurfaceFormat(D3DFORMAT& format, int bitClass);
    bool FindDepthFormat(D3DFORMAT adapterFormat, D3DFORMAT& format, int bitClass);
    bool FindTextureFormat(D3DFORMAT adapterFormat, int preferredClass);
    bool FillMultiSample(D3DFORMAT backBufferFormat, D3DFORMAT depthFormat, D3DMULTISAMPLE_TYPE type,
                         D3DPRESENT_PARAMETERS& parameters);

    // Capabilities and the compatibility file, once per device creation.
    bool ReadCompatibilityFile(const char* path);
    void LogCapabilities();
    bool EnableInstancing();

    // The state cache. Each setter returns 0 when the value is cached and nothing was called.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value);
    // SetRenderState inline: the render-thread check, then the cache (SetCachedRenderState).
    HRESULT SetRenderStateInline(D3DRENDERSTATETYPE state, uint32_t value)
    {
        CheckRenderThread();
        return SetCachedRenderState(state, value);
    }
    HRESULT SetTextureStageState(int stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value);
    HRESULT SetSamplerState(int sampler, D3DSAMPLERSTATETYPE type, uint32_t value);
    HRESULT SetTextureCached(int stage, IDirect3DBaseTexture9* texture);
    HRESULT SetStreamSourceFreqCached(int stream, uint32_t value);
    HRESULT SetFVF(uint32_t fvf);
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
    HRESULT SetStreamSourceCached(int stream, IDirect3DVertexBuffer9* buffer, uint32_t stride);
    uint32_t GetCachedRenderState(D3DRENDERSTATETYPE state) const;
    // Records the index buffer for the next draw; no Direct3D call.
    void QueueIndices(IDirect3DIndexBuffer9* indices, int baseVertexIndex);
    // Sends the queued index buffer when it differs from the one set (the draw calls' last step
    // before Direct3D draws); the base vertex index stays for the draw.
    void CommitIndices();
    int GetPendingBaseVertexIndex() const { return m_pendingBaseVertexIndex; }
    void ResetDeviceCaches();
    void InitDeviceState();
    // The starting states of one texture stage, through the cache.
    void SetDefaultStageStates(int stage);

    // Back buffer and formats chosen at creation.
    const D3DSURFACE_DESC& GetBackBufferDesc() const { return m_backBufferDesc; }
    const D3DPRESENT_PARAMETERS& GetPresentParams() const { return m_presentParams; }
    const D3DCAPS9& GetCaps() const { return m_caps; }
    const D3DGAMMARAMP& GetGammaRamp() const { return m_gammaRamp; }
    HRESULT GetLastResult() const { return m_lastResult; }
    int GetStencilMaskLevel(int target) const { return m_stencilMaskLevel[target]; }
    void SetStencilMaskLevel(int target, int level) { m_stencilMaskLevel[target] = level; }
    int GetStencilTarget() const { return m_stencilTarget; }
    D3DFORMAT m_surfaceFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_rgbaTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_rgbaUncompressedTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_rgbTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_rgbUncompressedTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_rtTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_shadowTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_depthTextureFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_depthStencilFormat = D3DFMT_UNKNOWN;
    D3DFORMAT m_rtDepthFormat = D3DFMT_UNKNOWN;

    // A texture, vertex buffer or index buffer was created or released: the next
    // GetResourceStatistics counts again.
    void InvalidateResourceStatistics() { m_bResourceStatisticsValid = false; }

private:
    // Asserts the render-thread rule (see IDevice.h); the operation goes on either way. Every
    // state set checks it: the guard is tested inline, the rule itself out of line.
    void CheckRenderThread() const
    {
        if (m_bThreadSafeGuardEnabled) [[unlikely]]
            CheckRenderThreadOwner();
    }
    void CheckRenderThreadOwner() const;
    // A render-state group's Set: body(setState, top) stores the top and sets its states through
    // setState. With the guard off, no check is made and a cache hit needs no call; with it on,
    // SetGroupChecked runs out of line and checks the thread for the Set and for every state.
    template <typename T, class Body> HRESULT SetGroup(DeviceStack<T>& stack, Body body);
    template <typename T, class Body>
    [[gnu::noinline, gnu::cold]] HRESULT SetGroupChecked(DeviceStack<T>& stack, Body body);
    // The render-state cache for the groups, which set their states by the million: a value the
    // cache holds returns at once, anything else goes out of line.
    HRESULT SetCachedRenderState(D3DRENDERSTATETYPE state, uint32_t value)
    {
        if (uint32_t(state) < kRenderStateCount && m_renderStateCache[state] == value) [[likely]]
            return D3D_OK;
        return ChangeRenderState(state, value);
    }
    // SetRenderState after the render-thread check and a cache miss (or a state outside the cache).
    // Never inlined, so that a cache hit in SetRenderState saves no registers for it.
    [[gnu::noinline]] HRESULT ChangeRenderState(D3DRENDERSTATETYPE state, uint32_t value);
    bool ApplyDisplayMode(void* window, int width, int height, bool fullScreen);
    bool CreateD3DDevice();
    uint32_t ChooseBehavior() const;
    void LogAdapterIdentifier();
    void DeriveFeatures();

    int32_t m_refCount = 0;
    IDirect3D9* m_pD3D = nullptr;
    IDirect3DDevice9* m_pDevice = nullptr;
    ID3DXEffectPool* m_effectPool = nullptr;
    D3DPRESENT_PARAMETERS m_presentParams;
    D3DCAPS9 m_caps;
    D3DSURFACE_DESC m_backBufferDesc;
    D3DSURFACE_DESC m_depthStencilDesc;
    D3DDISPLAYMODE m_desktopMode;
    D3DGAMMARAMP m_gammaRamp;
    HRESULT m_lastResult = D3D_OK;
    bool m_bNV3x = false;
    uint32_t m_renderThreadId = 0;
    bool m_bThreadSafeGuardEnabled = true;
    bool m_features[FEATURE_COUNT] = {};
    bool m_maskedFeatures[FEATURE_COUNT] = {};

    uint32_t m_renderStateCache[kRenderStateCount];
    uint32_t m_textureStageStateCache[kStages][kTextureStageStateCount];
    uint32_t m_samplerStateCache[kStages][kSamplerStateCount];
    IDirect3DBaseTexture9* m_textureCache[kStages] = {};
    uint32_t m_streamFreqCache[kFrequencyStreams];
    int32_t m_fvfCache = -1;
    IDirect3DVertexDeclaration9* m_vertexDeclCache = nullptr;
    struct StreamEntry {
        IDirect3DVertexBuffer9* buffer = nullptr;
        uint32_t stride = 0;
    } m_streamCache[kStreams];
    IDirect3DIndexBuffer9* m_indexBufferCache = nullptr;
    IDirect3DIndexBuffer9* m_pendingIndexBuffer = nullptr;
    int m_pendingBaseVertexIndex = 0;
    bool m_bIndicesPending = true;
    int m_maxActiveLights = 0;

    D3DVIEWPORT9 m_viewport;
    bool m_bAppActive = false;
    FrameStatistics m_frameStatistics = {};
    int m_stencilMaskLevel[2] = {-1, -1};
    int m_stencilTarget = 0;
    bool m_bInScene = false;

    // Render-state groups, transform stacks, user clip planes and stencil levels.
public:
    static constexpr int kClipPlanes = 6;
    // Every group back to its default, in the reset order; run by InitDeviceState.
    void ResetStateStacks();
    // The groups' stacks as they stand (their depths show unbalanced pushes and pops).
    const StateGroups& GetStateGroups() const { return m_stateGroups; }
    int GetViewStackDepth() const { return m_viewStack.Index(); }
    // Identity tops at depth 0, everything flagged to be recomputed and sent; the camera stays.
    void ResetTransforms();
    // Counts one transform change and sends the matrix.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const CMatrix& matrix);
    // Sends the world top, then the view top, each only when it changed since it was sent.
    void FlushTransforms();
    // The clip-space planes from the world-space ones through camera x projection.
    void UpdateClipSpacePlanes();
    // Sends every enabled plane: world space for fixed-function drawing, clip space otherwise.
    void ApplyClipPlanes(bool fixedFunction);
    // The last step before Direct3D draws: enabled clip planes, then the changed world and view
    // when the draw is fixed-function, then the queued indices.
    void CommitBeforeDraw(bool fixedFunction);
    const float* GetWorldClipPlane(int index) const { return m_worldClipPlanes[index]; }
    const float* GetClipSpacePlane(int index) const { return m_clipSpacePlanes[index]; }

private:
    // The view top changed: it is sent again and everything derived from it recomputed.
    void MarkViewChanged();
    // The stencil states of a pass at the level, and stenciling on.
    void ApplyStencilLevel(int level);

    StateGroups m_stateGroups;
    DeviceStack<CMatrix> m_viewStack;
    DeviceStack<CMatrix> m_projectionStack;
    DeviceStack<CMatrix> m_worldStack;
    CMatrix m_inverseView = CMatrix::Identity();
    CMatrix m_cameraMatrix = CMatrix::Identity();
    CMatrix m_inverseCamera = CMatrix::Identity();
    CMatrix m_totalMatrix = CMatrix::Identity();
    CMatrix m_effectWorldMatrix = CMatrix::Identity();
    CVector m_cameraPosition = {0.0f, 0.0f, 0.0f};
    CVector m_eyePosition = {0.0f, 0.0f, 0.0f};
    CVector m_viewTranslation = {0.0f, 0.0f, 0.0f};
    bool m_bInverseViewDirty = true;
    bool m_bViewPending = true;
    bool m_bWorldPending = true;
    bool m_bViewProjectionChanged = true;
    bool m_bTotalWorldChanged = true;
    bool m_bEffectWorldChanged = true;
    float m_worldClipPlanes[kClipPlanes][4] = {};
    float m_clipSpacePlanes[kClipPlanes][4] = {};
    uint32_t m_clipPlaneMask = 0;

    // Resource statistics (TextureStatistics.cpp, IbStatistics.cpp, VbStatistics.cpp): each
    // fills its words of the record; GetResourceStatistics runs them while the record is stale.
    void UpdateTextureStatistics();
    void UpdateIbStatistics();
    void UpdateVbStatistics();
    ResourceStatistics m_resourceStatistics = {};
    bool m_bResourceStatisticsValid = false;

    // Vertex buffers, index buffers and queries (VBMan*.cpp, IBMan*.cpp, DeviceQueries.cpp).
public:
    // Stride, vertex format code and declaration of a type (all 0 or null outside 0-24).
    void GetVertexTypeInfo(VertexType type, uint32_t& fvf, uint32_t& stride,
                           IDirect3DVertexDeclaration9*& declaration) const;
    // CreateVertexBuffer named "Streaming" with the dynamic usage bit added.
    int CreateStreamingVertexBuffer(int* handle, VertexType type, int count, uint32_t usage);
    IDirect3DVertexDeclaration9* GetDeclarationSlot(int slot) const;
    // The instancing declaration made of first then second, or null.
    IDirect3DVertexDeclaration9* FindInstancingDeclaration(IDirect3DVertexDeclaration9* first,
                                                           IDirect3DVertexDeclaration9* second) const;
    // Lifecycle: start-up, the steps before and after a Direct3D reset, destruction.
    void InitVbMan();
    void OnLostDeviceVbMan();
    void OnResetDeviceVbMan();
    void ShutdownVbMan();
    void OnLostDeviceIbMan();
    void OnResetDeviceIbMan();
    void ShutdownIbMan();
    void OnLostDeviceQueries();
    void OnResetDeviceQueries();
    // Logs every query still alive.
    void ReportQueries() const;

private:
    // The pool of the type, made with its first buffer when missing; null when that fails.
    VbPool* FindVbPool(VertexType type, bool create);
    bool AddVbPoolBuffer(VbPool& pool);

    Vector<VertexBufferRecord> m_vertexBuffers;
    IDirect3DVertexDeclaration9* m_declarations[kDeclarationSlotCount] = {};
    Map<std::pair<IDirect3DVertexDeclaration9*, IDirect3DVertexDeclaration9*>, IDirect3DVertexDeclaration9*>
        m_instancingDeclarations;
    Vector<VbPool> m_vbPools;
    int m_streamingBuffers[kVertexTypeCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    Vector<IbRecord> m_indexBuffers;
    Vector<int> m_ibPoolBuffers;
    PoolRanges m_ibPoolRanges;
    QueryRegistry m_queries;

    // Mesh optimisation (MeshOptimize.cpp): the scratch mesh table.
public:
    // A slot holding a mesh of the vertices and triangles, reordered for the vertex cache with
    // its vertices compacted; remap (vertexCount entries) receives each new vertex's old index.
    // -1 when a triangle indexes past the vertices or the mesh cannot be made (logged).
    int CreateMeshSlot(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices,
                       int triangleCount, uint32_t* remap);
    // Frees the slot's mesh and sets *slot to -1; a negative, out-of-range or free slot is ignored.
    void ReleaseMeshSlot(int* slot);

private:
    // Gives the caller a copy of the slot's vertices and releases the slot. When the vertex
    // buffer cannot be locked (logged) the index outputs are freed too and the answer is false.
    bool FinishMeshOutputs(int slot, void** outVertices, int* outVertexCount, uint16_t** outIndices,
                           int* outIndexCount);
    std::vector<MeshSlot> m_meshSlots;

    // Textures (TexMan.h): the manager reaches the Direct3D device and the formats.
    friend class TexMan;
    bool CopySurfaceLevel(IDirect3DTexture9* destination, uint32_t destinationLevel, IDirect3DTexture9* source,
                          uint32_t sourceLevel, uint32_t filter, const char* failure);
    IDirect3DTexture9* FirstFrame2D(TexHandle handle);
    TexMan m_texMan{*this};

public:
    TexMan& GetTexMan() { return m_texMan; }

    // Shader macros, shader objects and their binding, lights (DeviceShaders.cpp, DeviceLights.cpp).
    void InitShaderMacros();
    void RebuildShaderMacroArray();
    void StoreShaderMacros();
    // The macros in compiler form, ending with {null, null}.
    const D3DXMACRO* GetShaderMacroArray() const { return m_shaderMacroArray.data(); }
    const Vector<ShaderMacro>& GetShaderMacros() const { return m_shaderMacros; }
    // 0 without a layer call when the shader is the bound one; else one counted change.
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader);
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader);
    void UnregisterHlslShader(const HlslShaderKey& key);
    void UnregisterAsmShader(const CStr& key);
    HRESULT SetD3DLight(int index, const D3DLIGHT9& light);
    const D3DLIGHT9& GetCachedLight(int index) const { return m_lightCache[index]; }

private:
    static constexpr int kLights = 8;
    Vector<ShaderMacro> m_shaderMacros;
    Vector<D3DXMACRO> m_shaderMacroArray;
    IDirect3DVertexShader9* m_vertexShaderCache = nullptr;
    IDirect3DPixelShader9* m_pixelShaderCache = nullptr;
    Map<HlslShaderKey, HlslShaderImpl*> m_hlslShaders;
    Map<HlslShaderKey, class AsmShaderImpl*> m_asmShaders;
    D3DLIGHT9 m_lightCache[kLights];

public:
    // Effects (DeviceEffects.cpp, effects/EffectImpl.h).
    ID3DXEffectPool* GetEffectPool() const { return m_effectPool; }
    EffectStateManager& GetEffectStateManager() { return m_effectStateManager; }
    void UnregisterEffect(const EffectKey& key);
    // The effects loaded and not yet released, one per file and switch set.
    size_t GetEffectCount() const { return m_effects.size(); }
    // ReloadShaders' effect step: false when an effect file no longer loads (the old one stays).
    bool ReloadEffects();
    void OnLostDeviceEffects();
    void OnResetDeviceEffects();

private:
    Map<EffectKey, class EffectImpl*> m_effects;
    EffectStateManager m_effectStateManager{this};

    // The hardware cursor (DeviceCursor.cpp): the texture shown, holding one reference.
    TexHandle m_cursorTexture = -1;
    uint32_t m_cursorHotSpotX = 0;
    uint32_t m_cursorHotSpotY = 0;
    int32_t m_cursorFrame = 0;

public:
    // The statistics print's font (DeviceEffectStatistics.cpp): made at the end of Init3D, null
    // when it could not be made. A reset calls its OnLostDevice before the Direct3D reset and
    // its OnResetDevice after a successful one.
    ID3DXFont* GetDebugFont() const { return m_debugFont; }

private:
    void CreateDebugFont();
    void ReleaseDebugFont();
    ID3DXFont* m_debugFont = nullptr;

public:
    // The full-screen quad (FullScreenQuad.cpp): both buffers made with 3D, released with the device.
    void InitFullScreenQuad();
    void ReleaseFullScreenQuad();
    int GetQuadVertexBuffer() const { return m_quadVertexBuffer; }
    int GetQuadIndexBuffer() const { return m_quadIndexBuffer; }

private:
    // The four vertices for the current viewport written, stream and indices set; false when
    // the quad's vertex buffer gives no memory.
    bool PrepareFullScreenQuad();
    int m_quadVertexBuffer = -1;
    int m_quadIndexBuffer = -1;

    // Device reset (DeviceReset.cpp): the listeners in registration order, not owned; set from
    // the release steps of a reset until the restore steps after a successful one.
    Vector<IDeviceResetCallback*> m_resetCallbacks;
    bool m_bResourcesReleased = false;

public:
    bool AreResourcesReleased() const { return m_bResourcesReleased; }
    size_t GetResetCallbackCount() const { return m_resetCallbacks.size(); }

    // Render to texture and the shared render-target textures (DeviceRenderTarget.cpp).
    // The depth cache holds one surface per target size (width x height); the reset and the
    // mode switch empty it, the reset also releases the frame-buffer texture.
    void ReleaseDepthCache();
    void ReleaseFrameBufferTexture() { m_texMan.Release(m_frameBufferTexture); }
    bool IsRenderingToTexture() const { return m_rtTarget != nullptr; }
    size_t GetDepthCacheSize() const { return m_rtDepthCache.size(); }

private:
    // The level-0 surface of a handle's first image; null (with the result kept) otherwise.
    IDirect3DSurface9* FirstLevelSurface(TexHandle handle);
    void ReleaseRenderTargets();
    // The destructor's step: surfaces, the depth cache and the shared textures given back.
    void ShutdownRenderTargets();
    IDirect3DSurface9* m_rtTarget = nullptr;
    IDirect3DSurface9* m_rtSavedDepth = nullptr;
    IDirect3DSurface9* m_rtSavedTarget = nullptr;
    IDirect3DSurface9* m_rtDepth = nullptr;
    std::map<std::pair<int, int>, IDirect3DSurface9*> m_rtDepthCache;
    bool m_rtWithDepth = false;
    D3DVIEWPORT9 m_rtSavedViewport = {};
    TexHandle m_frameBufferTexture = -1;
    std::map<int, TexHandle> m_bufferedTargets;
};

}  // namespace tkx
