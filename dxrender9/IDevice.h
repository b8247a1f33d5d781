// The render device: the one object through which the engine draws. The application creates
// it with CreateRenderDevice, brings it up with Create and Init3D once its window exists, and
// reaches it through the one pointer it holds; the device owns every Direct3D resource of the
// program. Every operation except the reference counting, Create, Init3D, the coordinate
// conversions, GetLastErrorName, SetRenderThreadId and EnableThreadSafeGuard asserts, while the
// render-thread guard is on and rendering runs on its own thread, that it is called from the
// render thread. Failures are reported by the result (false, null or handle -1) and a log line.
//
// The operations are in slot order; code outside the device uses only this interface.
#pragma once
#include "Core/IRefCounted.h"
#include "Core/KernelAllocator.h"
#include "dxrender9/DeviceTypes.h"
#include "platform/d3d9gl/D3D9Types.h"

// These types appear below only as pointers and references, so declarations are enough here. Code
// that passes or reads such objects has to include their definitions itself.
class CMatrix;
class CStr;
class CVector;
class IDirect3DDevice9;
struct D3DMATERIAL9;

namespace tkx {

// Calls go through the virtual table, whose slots follow the order of declaration. An operation
// inserted in the middle moves those after it, so all code that uses the interface must be rebuilt
// together with the device.
class IDevice : public IRefCounted {
public:
    // Virtual, so that deleting the device through an interface pointer runs the destructor of the
    // implementing class.
    ~IDevice() override = default;

    // Creation (the reference counting comes from IRefCounted).
    virtual bool Create() = 0;
    virtual bool Init3D() = 0;
    // Display modes and reset.
    virtual bool SwitchDisplayMode(void* window, int width, int height, bool fullScreen) = 0;
    // Default-pool resources have to be released before the reset and made again after it. Dynamic
    // index buffers keep their handles through this but lose their contents, while static ones are
    // managed and stay as they are. Modules with default-pool resources of their own take part
    // through IDeviceResetCallback.
    virtual bool Reset() = 0;
    // Render-state groups: PushAndSet, Push, Pop and Set of each group.
    virtual HRESULT PushAndSetAlphaTest(int32_t value) = 0;
    // A push duplicates the top entry, so the value in force does not change until it is set. The
    // stack has 64 entries with the bottom in use from the start, so 63 nested pushes fit. The
    // result is void, so a caller does not learn here that the stack was full.
    virtual void PushAlphaTest() = 0;
    // Each pop must answer one push. After a 64th nested push, which leaves the index at 63, the
    // matching pop already moves to entry 62, so the levels outside it restore values one step too
    // early. At the bottom the index stays at 0.
    virtual HRESULT PopAlphaTest() = 0;
    virtual HRESULT SetAlphaTest(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetBlendMode(int32_t value) = 0;
    virtual void PushBlendMode() = 0;
    virtual HRESULT PopBlendMode() = 0;
    virtual HRESULT SetBlendMode(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetDepthMode(int32_t value) = 0;
    virtual void PushDepthMode() = 0;
    virtual HRESULT PopDepthMode() = 0;
    virtual HRESULT SetDepthMode(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetCullMode(int32_t value) = 0;
    virtual void PushCullMode() = 0;
    virtual HRESULT PopCullMode() = 0;
    virtual HRESULT SetCullMode(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetDepthFunc(int32_t value) = 0;
    virtual void PushDepthFunc() = 0;
    virtual HRESULT PopDepthFunc() = 0;
    virtual HRESULT SetDepthFunc(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetLighting(bool value) = 0;
    virtual void PushLighting() = 0;
    virtual HRESULT PopLighting() = 0;
    virtual HRESULT SetLighting(bool value, bool changed) = 0;
    // Direct3D's ambient state is a 32-bit ARGB colour. Held in an int32_t, a colour with full
    // alpha is negative: opaque black, 0xFF000000, is -16777216. Comparisons such as value > 0
    // therefore say nothing about whether a colour is present.
    virtual HRESULT PushAndSetAmbient(int32_t value) = 0;
    virtual void PushAmbient() = 0;
    virtual HRESULT PopAmbient() = 0;
    virtual HRESULT SetAmbient(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetFogEnable(bool value) = 0;
    virtual void PushFogEnable() = 0;
    virtual HRESULT PopFogEnable() = 0;
    virtual HRESULT SetFogEnable(bool value, bool changed) = 0;
    virtual HRESULT PushAndSetFogColor(int32_t value) = 0;
    virtual void PushFogColor() = 0;
    virtual HRESULT PopFogColor() = 0;
    virtual HRESULT SetFogColor(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetFogVertexMode(int32_t value) = 0;
    virtual void PushFogVertexMode() = 0;
    virtual HRESULT PopFogVertexMode() = 0;
    virtual HRESULT SetFogVertexMode(int32_t value, bool changed) = 0;
    // The float groups take the real value, not its bits. Direct3D's render states are 32-bit
    // integers that carry the bits of a float, as FloatBits gives them: 1.0f travels as
    // 0x3F800000, whereas an ordinary conversion to integer would send 1.
    virtual HRESULT PushAndSetFogStart(float value) = 0;
    virtual void PushFogStart() = 0;
    virtual HRESULT PopFogStart() = 0;
    virtual HRESULT SetFogStart(float value, bool changed) = 0;
    virtual HRESULT PushAndSetFogEnd(float value) = 0;
    virtual void PushFogEnd() = 0;
    virtual HRESULT PopFogEnd() = 0;
    virtual HRESULT SetFogEnd(float value, bool changed) = 0;
    virtual HRESULT PushAndSetFillMode(int32_t value) = 0;
    virtual void PushFillMode() = 0;
    virtual HRESULT PopFillMode() = 0;
    virtual HRESULT SetFillMode(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetDepthBias(float value) = 0;
    virtual void PushDepthBias() = 0;
    virtual HRESULT PopDepthBias() = 0;
    virtual HRESULT SetDepthBias(float value, bool changed) = 0;
    virtual HRESULT PushAndSetSlopeScaleDepthBias(float value) = 0;
    virtual void PushSlopeScaleDepthBias() = 0;
    virtual HRESULT PopSlopeScaleDepthBias() = 0;
    virtual HRESULT SetSlopeScaleDepthBias(float value, bool changed) = 0;
    virtual HRESULT PushAndSetShadeMode(int32_t value) = 0;
    virtual void PushShadeMode() = 0;
    virtual HRESULT PopShadeMode() = 0;
    virtual HRESULT SetShadeMode(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetPointSpriteEnable(int32_t value) = 0;
    virtual void PushPointSpriteEnable() = 0;
    virtual HRESULT PopPointSpriteEnable() = 0;
    virtual HRESULT SetPointSpriteEnable(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetPointScaleEnable(int32_t value) = 0;
    virtual void PushPointScaleEnable() = 0;
    virtual HRESULT PopPointScaleEnable() = 0;
    virtual HRESULT SetPointScaleEnable(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetPointSizeMin(float value) = 0;
    virtual void PushPointSizeMin() = 0;
    virtual HRESULT PopPointSizeMin() = 0;
    virtual HRESULT SetPointSizeMin(float value, bool changed) = 0;
    virtual HRESULT PushAndSetPointSizeMax(float value) = 0;
    virtual void PushPointSizeMax() = 0;
    virtual HRESULT PopPointSizeMax() = 0;
    virtual HRESULT SetPointSizeMax(float value, bool changed) = 0;
    virtual HRESULT PushAndSetPointSize(float value) = 0;
    virtual void PushPointSize() = 0;
    virtual HRESULT PopPointSize() = 0;
    virtual HRESULT SetPointSize(float value, bool changed) = 0;
    virtual HRESULT PushAndSetPointScaleA(float value) = 0;
    virtual void PushPointScaleA() = 0;
    virtual HRESULT PopPointScaleA() = 0;
    virtual HRESULT SetPointScaleA(float value, bool changed) = 0;
    virtual HRESULT PushAndSetPointScaleB(float value) = 0;
    virtual void PushPointScaleB() = 0;
    virtual HRESULT PopPointScaleB() = 0;
    virtual HRESULT SetPointScaleB(float value, bool changed) = 0;
    virtual HRESULT PushAndSetPointScaleC(float value) = 0;
    virtual void PushPointScaleC() = 0;
    virtual HRESULT PopPointScaleC() = 0;
    virtual HRESULT SetPointScaleC(float value, bool changed) = 0;
    virtual HRESULT PushAndSetTextureFactor(int32_t value) = 0;
    virtual void PushTextureFactor() = 0;
    virtual HRESULT PopTextureFactor() = 0;
    virtual HRESULT SetTextureFactor(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetLocalViewer(bool value) = 0;
    virtual void PushLocalViewer() = 0;
    virtual HRESULT PopLocalViewer() = 0;
    virtual HRESULT SetLocalViewer(bool value, bool changed) = 0;
    virtual HRESULT PushAndSetSpecularEnable(bool value) = 0;
    virtual void PushSpecularEnable() = 0;
    virtual HRESULT PopSpecularEnable() = 0;
    virtual HRESULT SetSpecularEnable(bool value, bool changed) = 0;
    virtual HRESULT PushAndSetColorWriteEnable(int32_t value) = 0;
    virtual void PushColorWriteEnable() = 0;
    virtual HRESULT PopColorWriteEnable() = 0;
    virtual HRESULT SetColorWriteEnable(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetDitherEnable(bool value) = 0;
    virtual void PushDitherEnable() = 0;
    virtual HRESULT PopDitherEnable() = 0;
    virtual HRESULT SetDitherEnable(bool value, bool changed) = 0;
    // Direct3D 9 has a device method of its own for the N-patch segments instead of a render
    // state, though the group offers the same four operations as the others.
    virtual HRESULT PushAndSetNPatchSegments(float value) = 0;
    virtual void PushNPatchSegments() = 0;
    virtual HRESULT PopNPatchSegments() = 0;
    virtual HRESULT SetNPatchSegments(float value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilEnable(bool value) = 0;
    virtual void PushStencilEnable() = 0;
    virtual HRESULT PopStencilEnable() = 0;
    virtual HRESULT SetStencilEnable(bool value, bool changed) = 0;
    // This mask belongs to the stencil comparison: Direct3D applies it to both the reference and
    // the stored value, so with mask 0x0F a reference of 0x13 compares as 3. Which bits may be
    // written is the business of the separate write mask.
    virtual HRESULT PushAndSetStencilMask(int32_t value) = 0;
    virtual void PushStencilMask() = 0;
    virtual HRESULT PopStencilMask() = 0;
    virtual HRESULT SetStencilMask(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilRef(int32_t value) = 0;
    virtual void PushStencilRef() = 0;
    virtual HRESULT PopStencilRef() = 0;
    virtual HRESULT SetStencilRef(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilWriteMask(int32_t value) = 0;
    virtual void PushStencilWriteMask() = 0;
    virtual HRESULT PopStencilWriteMask() = 0;
    virtual HRESULT SetStencilWriteMask(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilFunc(int32_t value) = 0;
    virtual void PushStencilFunc() = 0;
    virtual HRESULT PopStencilFunc() = 0;
    virtual HRESULT SetStencilFunc(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilFail(int32_t value) = 0;
    virtual void PushStencilFail() = 0;
    virtual HRESULT PopStencilFail() = 0;
    virtual HRESULT SetStencilFail(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilZFail(int32_t value) = 0;
    virtual void PushStencilZFail() = 0;
    virtual HRESULT PopStencilZFail() = 0;
    virtual HRESULT SetStencilZFail(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetStencilPass(int32_t value) = 0;
    virtual void PushStencilPass() = 0;
    virtual HRESULT PopStencilPass() = 0;
    virtual HRESULT SetStencilPass(int32_t value, bool changed) = 0;
    // In Direct3D the Ccw groups below take effect only while two-sided stencil is on; the plain
    // stencil operations then serve clockwise triangles. Both windings are drawn only with culling
    // off. Ask GetFeature for FEATURE_TWO_SIDED_STENCIL before relying on it.
    virtual HRESULT PushAndSetTwoSidedStencil(bool value) = 0;
    virtual void PushTwoSidedStencil() = 0;
    virtual HRESULT PopTwoSidedStencil() = 0;
    virtual HRESULT SetTwoSidedStencil(bool value, bool changed) = 0;
    virtual HRESULT PushAndSetCcwStencilFunc(int32_t value) = 0;
    virtual void PushCcwStencilFunc() = 0;
    virtual HRESULT PopCcwStencilFunc() = 0;
    virtual HRESULT SetCcwStencilFunc(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetCcwStencilFail(int32_t value) = 0;
    virtual void PushCcwStencilFail() = 0;
    virtual HRESULT PopCcwStencilFail() = 0;
    virtual HRESULT SetCcwStencilFail(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetCcwStencilZFail(int32_t value) = 0;
    virtual void PushCcwStencilZFail() = 0;
    virtual HRESULT PopCcwStencilZFail() = 0;
    virtual HRESULT SetCcwStencilZFail(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetCcwStencilPass(int32_t value) = 0;
    virtual void PushCcwStencilPass() = 0;
    virtual HRESULT PopCcwStencilPass() = 0;
    virtual HRESULT SetCcwStencilPass(int32_t value, bool changed) = 0;
    virtual HRESULT PushAndSetMultisampleAntialias(bool value) = 0;
    virtual void PushMultisampleAntialias() = 0;
    virtual HRESULT PopMultisampleAntialias() = 0;
    virtual HRESULT SetMultisampleAntialias(bool value, bool changed) = 0;
    virtual HRESULT PushAndSetMultisampleMask(int32_t value) = 0;
    virtual void PushMultisampleMask() = 0;
    virtual HRESULT PopMultisampleMask() = 0;
    virtual HRESULT SetMultisampleMask(int32_t value, bool changed) = 0;
    // Camera, view, world and projection matrices.
    virtual void SetCameraMatrix(const CMatrix* matrix) = 0;
    virtual const CMatrix* GetCameraMatrix() = 0;
    virtual const CVector* GetCameraPosition() = 0;
    virtual void PushMultiplyViewMatrix(const CMatrix* matrix) = 0;
    // The transform stacks follow the same rules as the render-state stacks: 64 entries, a push
    // that copies the top, and a pop that stops at the bottom. The view therefore stays the same
    // after a push until it is multiplied or replaced.
    virtual void PushViewMatrix() = 0;
    virtual void PopViewMatrix() = 0;
    virtual void PreMultiplyViewMatrix(const CMatrix* matrix) = 0;
    virtual void PostMultiplyViewMatrix(const CMatrix* matrix) = 0;
    virtual const CMatrix* GetViewMatrix() = 0;
    virtual const CMatrix* GetInverseViewMatrix() = 0;
    virtual void SetViewMatrix(const CMatrix* matrix) = 0;
    virtual void GetViewAxes(CVector* right, CVector* up, CVector* forward) = 0;
    virtual const CVector* GetEyePosition() = 0;
    virtual const CVector* GetViewTranslation() = 0;
    // For fixed-function drawing the matrix reaches Direct3D at the next draw, when
    // CommitBeforeDraw flushes the transforms. Draws with shaders skip that flush, because their
    // matrices come from effect parameters; the change then stays pending until a fixed-function
    // draw.
    virtual void SetWorldMatrix(const CMatrix* matrix) = 0;
    virtual const CMatrix* GetWorldMatrix() = 0;
    virtual void PushWorldMatrix() = 0;
    virtual void PopWorldMatrix() = 0;
    virtual void SetProjectionMatrix(const CMatrix* matrix) = 0;
    virtual const CMatrix* GetProjectionMatrix() = 0;
    virtual void PushProjectionMatrix() = 0;
    virtual void PopProjectionMatrix() = 0;
    virtual const CMatrix* GetTotalMatrix() = 0;
    virtual void ScreenToRay(CVector* direction, float x, float y) = 0;
    virtual void EyeOffsetToScreen(float* x, float* y, float* depth, const CVector* offset) = 0;
    virtual void ProjectToViewport(CVector* out, const CVector* point) = 0;
    // Texture coordinate generation and transforms.
    virtual void SetTexGenPlanarXZ(int stage, float scaleU, float scaleV, float centreX, float centreZ, float angle, bool cameraSpace, float unused0, float unused1, float unused2, float unused3) = 0;
    virtual void SetTexGenFromPosition2(int stage, const CMatrix* matrix, bool cameraSpace) = 0;
    virtual void SetTexGenFromPosition3(int stage, const CMatrix* matrix, bool cameraSpace) = 0;
    virtual void SetTextureTransformFlags(int stage, int kind) = 0;
    virtual void SetTexCoordIndex(int stage, int kind, int index) = 0;
    virtual void ResetTexCoords(int stage) = 0;
    virtual void SetTextureMatrix(int stage, const CMatrix* matrix) = 0;
    // The entries are integers, so a float passed directly would be converted by the call and 0.5f
    // would arrive as 0. Direct3D takes these stage states as the bits of floats, and FloatBits
    // makes 0x3F000000 of 0.5f.
    virtual void SetBumpEnvMatrix(int stage, uint32_t m00, uint32_t m01, uint32_t m10, uint32_t m11) = 0;
    // Render to texture.
    virtual bool RenderToTexStart(TexHandle* texture, bool withDepth, TexHandle* depthTexture) = 0;
    virtual void RenderToTexEnd() = 0;
    virtual void StretchRenderTargetToTexture(TexHandle* texture) = 0;
    // Frame.
    virtual int CheckDevice() = 0;
    virtual void SetAppActive(bool active) = 0;
    virtual bool BeginScene() = 0;
    // Direct3D accepts draw calls only between BeginScene and EndScene, so a scene that was begun
    // has to be ended on every path.
    virtual bool EndScene() = 0;
    virtual bool IsInScene() = 0;
    // Direct3D refuses to present inside a scene, so EndScene comes first.
    virtual bool Present() = 0;
    // Only the colour can be chosen; the signature leaves the clear values of depth and stencil to
    // the device. Direct3D limits a clear to the viewport and, while the scissor test is on, to
    // its rectangle.
    virtual void Clear(uint32_t flags, D3DCOLOR color) = 0;
    virtual void GetViewport(D3DVIEWPORT9* viewport) = 0;
    // The full-screen quad divides by the width and the height of the device's viewport, so both
    // must be above zero when a quad is drawn.
    virtual bool SetViewport(const D3DVIEWPORT9& viewport) = 0;
    // Drawing clipped to the rectangle of the current target (x2 and y2 exclusive, row 0 at the
    // top), or, with null, to the whole target. A change of target keeps the test on and
    // resets the rectangle to the whole new target.
    virtual void SetScissorRect(const D3DRECT* rect) = 0;
    // The listener remains the property of its module: its destructor is protected, so the device
    // cannot delete it through this pointer. Of its three methods OnReserved is never called.
    virtual void RegisterResetCallback(IDeviceResetCallback* callback) = 0;
    // A listener has to be taken out before it is destroyed, since the device tells its listeners
    // about every reset through the pointers they registered.
    virtual void UnregisterResetCallback(IDeviceResetCallback* callback) = 0;
    virtual void SetGamma(float gamma, float brightness, float contrast) = 0;
    // Capabilities.
    virtual bool GetFeature(int feature) = 0;
    virtual bool CheckMultiSampleType(D3DMULTISAMPLE_TYPE type) = 0;
    virtual void SetTextureOp(int stage, int channel, int mode) = 0;
    virtual void SetStreamSourceFreq(int stream, int kind, uint32_t count) = 0;
    virtual float GetMaxPointSize() = 0;
    virtual float GetMaxNPatchTessellationLevel() = 0;
    virtual int GetMaxVertexShaderConst() = 0;
    // Textures.
    virtual TexHandle LoadTexture(TexHandle* handle, const CStr& fileName, int flags) = 0;
    // The handle pointer may be null when the result is enough, as in GrabBackBuffer, which passes
    // null and treats a negative result as failure. It asks for kind 1 to get a texture the frame
    // can be copied into.
    virtual TexHandle CreateTexture(TexHandle* handle, const char* name, int width, int height, int kind) = 0;
    virtual TexHandle CreateRenderTargetTexture(const char* name, int width, int height) = 0;
    // The square render target of the size that the device keeps for all callers; every
    // request gives the caller one reference, which it releases when it drops the handle.
    virtual TexHandle GetBufferedRenderTarget(int size) = 0;
    virtual TexHandle GetFrameBufferTexture() = 0;
    virtual int ReloadTextures() = 0;
    virtual bool SaveTexturesInfo(const char* fileName) = 0;
    virtual bool SetTexture(int stage, TexHandle handle, double phase) = 0;
    virtual void ResetTexture(int stage) = 0;
    virtual void ResetTexture2(int stage) = 0;
    virtual void ResetTexture3(int stage) = 0;
    virtual void DisableTextureStage(int stage) = 0;
    virtual void RestartTextureAnimation(TexHandle handle) = 0;
    virtual int AddRefTexture(TexHandle handle) = 0;
    // The handle is taken by reference, so the call needs a variable of the caller. GrabBackBuffer
    // gives back its texture this way when the copy of the frame fails, and then sets its result
    // to -1 itself.
    virtual int ReleaseTexture(TexHandle& handle) = 0;
    // Parameters 3 and 4 are the addressing along U and V, and value 3 is clamp. GrabBackBuffer
    // sets both on its copy, so that filtering at one edge of the picture does not pick up texels
    // from the opposite edge.
    virtual void SetTextureParam(TexHandle handle, int parameter, int value) = 0;
    virtual bool GetTextureName(TexHandle handle, CStr& name) = 0;
    virtual bool WriteTexturePixels(TexHandle handle, int width, int height, const void* source, int sourceKind, int level) = 0;
    virtual void* LockTexture(TexHandle handle, int kind, int* pitch, int level) = 0;
    // Every successful lock needs its unlock before the texture is drawn with, because Direct3D
    // does not allow drawing from a locked resource.
    virtual void UnlockTexture(TexHandle handle) = 0;
    virtual bool ReadTexturePixels(void* destination, TexHandle handle) = 0;
    virtual bool ReadTexturePixelsScaled(void* destination, TexHandle handle, int width, int height) = 0;
    virtual void GetTextureSize(TexHandle handle, int* width, int* height) = 0;
    virtual void CopyTexture(TexHandle destination, TexHandle source, bool allLevels) = 0;
    virtual void GenerateTextureMips(TexHandle handle) = 0;
    virtual void PaintTextureMips() = 0;
    // Full-screen quad.
    virtual bool DrawFullScreenQuadEffect(IEffect* effect) = 0;
    // Use inPass inside a pass that has already begun; otherwise the draw goes through
    // DrawIndexedPrimitive. The quad shifts its texture coordinates by half a texel, 0.5 / 640 =
    // 0.00078125 for a viewport 640 wide. It also sets its own vertex and index buffers, so later
    // draws must set theirs again. False means the quad's vertices could not be locked or the draw
    // failed.
    virtual bool DrawFullScreenQuad(bool inPass) = 0;
    // Index buffers.
    virtual int CreateIndexBuffer(int* handle, int count, bool dynamic) = 0;
    // The start index of the draw has to include the field's offset: for a field at offset 4464,
    // its third index is at start index 4466.
    virtual void SetIbPoolFieldIndices(const IbPoolField& field, int baseVertexIndex) = 0;
    // The choice takes effect at the next draw, so of several calls in a row only the last valid
    // one counts. If the queued buffer is finally released before that draw, the queue is emptied.
    virtual void SetIndices(int handle, int baseVertexIndex) = 0;
    // Count and first index are in indices, not bytes. The full-screen quad passes 0 for both and
    // then fills its whole buffer, so 0 does not mean an empty range. Null means that nothing was
    // locked, and the caller must not write.
    virtual uint16_t* LockIndexBuffer(int handle, int count, int firstIndex, uint32_t flags) = 0;
    // For buffers created as dynamic. Successive calls advance through the buffer, and firstIndex
    // tells where this range begins, which the draw needs as its start index. After a device reset
    // the position begins at 0 again. Null is returned when the range does not fit.
    virtual uint16_t* LockIndexBufferStreaming(int handle, int count, int* firstIndex, bool* wrapped) = 0;
    virtual void UnlockIndexBuffer(int handle) = 0;
    virtual int ReleaseIndexBuffer(int& handle) = 0;
    // Returns the new count, or 0 for a handle that names no buffer. Each added reference needs a
    // ReleaseIndexBuffer of its own.
    virtual int AddRefIndexBuffer(int handle) = 0;
    // Up to 65536 indices fit in a field; a larger or negative count gives a field with handle -1,
    // as does a pool buffer that cannot be created. Check the handle before using the field.
    virtual IbPoolField AddIbPoolField(int count) = 0;
    // Sets the field's handle to -1, so releasing the same field a second time only writes a log
    // line and frees nothing. The pool buffer itself is released when it is the last one and has
    // become empty.
    virtual void ReleaseIbPoolField(IbPoolField& field) = 0;
    // Locks only the field's own range, starting at its offset inside the shared buffer, so the
    // returned pointer is already the field's first index.
    virtual uint16_t* LockIbPoolField(const IbPoolField& field) = 0;
    virtual void UnlockIbPoolField(const IbPoolField& field) = 0;
    virtual bool SaveIbInfo(const char* fileName) = 0;
    // Vertex buffers.
    virtual int CreateVertexBuffer(int* handle, VertexType type, int count, const char* name, uint32_t usage) = 0;
    virtual void SetVbPoolField(const VbPoolField& field) = 0;
    virtual void SetVertexBuffer(int handle) = 0;
    virtual void SetStreamSourceVbPoolField(int stream, const VbPoolField& field) = 0;
    virtual void SetStreamSource(int stream, int handle) = 0;
    virtual void SetInstancedStreamSources(int handle0, int handle1) = 0;
    virtual void* LockVertexBuffer(int handle, int count, int startVertex, uint32_t flags) = 0;
    // Returns null when the buffer could not be made, and the full-screen quad then draws nothing.
    // The wrapped pointer may be null when the caller does not need that answer.
    virtual void* LockVertexBufferStreaming(int handle, int count, int* startVertex, bool* wrapped) = 0;
    virtual void UnlockVertexBuffer(int handle) = 0;
    virtual int AddRefVertexBuffer(int handle) = 0;
    virtual int ReleaseVertexBuffer(int& handle) = 0;
    virtual bool SaveVbInfo(const char* fileName) = 0;
    // The start of the field counts through all pool buffers of its vertex type, the offset only
    // within one of them: start 70000 means offset 4464. A handle of -1 marks failure.
    virtual VbPoolField AddVbPoolField(VertexType type, int count) = 0;
    virtual void ReleaseVbPoolField(VbPoolField& field) = 0;
    virtual void* LockVbPoolField(const VbPoolField& field) = 0;
    virtual void UnlockVbPoolField(const VbPoolField& field) = 0;
    virtual int GetVbStreaming(VertexType type) = 0;
    // Draw calls and fixed-function lights.
    virtual bool DrawIndexedPrimitive(int kind, int minIndex, int vertexCount, int startIndex, int primitiveCount) = 0;
    // The kind is a PrimitiveKind, not a Direct3D value: a triangle list is 3 here but 4 in
    // Direct3D. The last argument counts primitives, not vertices, so a strip of four vertices is
    // drawn with 2.
    virtual bool DrawPrimitive(int kind, int startVertex, int primitiveCount) = 0;
    virtual int GetMaxActiveLights() = 0;
    virtual HRESULT LightEnable(int index, bool enable) = 0;
    // DeviceTypes.h only declares DeviceLight, so a caller has to include its definition to fill
    // one in.
    virtual HRESULT SetLight(int index, const DeviceLight& light) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9& material) = 0;
    // Interface coordinates (no render-thread check).
    virtual void VirtualToScreen(float& x, float& y) = 0;
    virtual void ScreenToVirtual(float& x, float& y) = 0;
    // Back buffer, screenshots and texture files.
    virtual bool CopyBackBufferToTexture(TexHandle handle) = 0;
    // On success the caller owns a texture of the given size, clamped at its edges. If creation or
    // the copy fails, the result and the optional output are both -1 and nothing remains to be
    // released.
    virtual TexHandle GrabBackBuffer(TexHandle* handle, int width, int height) = 0;
    virtual bool Screenshot(const char* fileName, int width, int height) = 0;
    // Writes level 0 of the handle's first frame. Cube and volume textures are refused, as is a
    // handle without a loaded frame; SaveTextureToFile has no such limit on the kind of texture.
    virtual bool SaveTextureSurface(TexHandle handle, const char* path) = 0;
    // The number is used directly as a D3DXIMAGE_FILEFORMAT, so 3 writes a PNG. An animated
    // texture gives only its first frame.
    virtual bool SaveTextureToFile(TexHandle handle, const char* path, int fileFormat) = 0;
    // Names.
    virtual const char* GetBackBufferFormatName(int* bits = nullptr) = 0;
    virtual const char* GetLastErrorName() = 0;
    // Clip planes, statistics, meshes.
    virtual int GetMaxUserClipPlanes() = 0;
    virtual void SetClipPlane(int index, float a, float b, float c, float d) = 0;
    // The planes are applied at the next draw and only while at least one is enabled. Direct3D
    // reads their coefficients in world space for fixed-function drawing but in clip space with a
    // vertex shader, so the same numbers cut differently in the two cases.
    virtual void EnableClipPlane(int index, bool enable) = 0;
    virtual int GetMaxAnisotropy() = 0;
    virtual void ResetFrameStatistics() = 0;
    // The counters run from the last ResetFrameStatistics, so read them after a frame's last draw
    // and before the next reset.
    virtual void GetFrameStatistics(FrameStatistics* statistics) = 0;
    // Creating an index buffer and releasing its last reference both invalidate the kept totals,
    // so the figures follow such changes.
    virtual void GetResourceStatistics(ResourceStatistics* statistics) = 0;
    virtual void PrintEffectStatistics() = 0;
    // The indices are 16 bits wide, so one mesh can address at most 65536 vertices, 0 to 65535.
    // The remap table is 32 bits wide and must not be read as if it were an index array.
    virtual bool OptimizeMeshToStrip(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices, int triangleCount, int unused, void** outVertices, int* outVertexCount, uint32_t** outRemap, uint16_t** outIndices, int* outIndexCount) = 0;
    virtual bool OptimizeMesh(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices, int triangleCount, int unused, void** outVertices, int* outVertexCount, uint32_t** outRemap, uint16_t** outIndices, int* outIndexCount) = 0;
    // Calls made directly on this pointer bypass the device's own records. An index buffer set
    // this way, for instance, is not seen by the queue that SetIndices fills.
    virtual IDirect3DDevice9* GetD3DDevice() = 0;
    // Shaders and effects.
    virtual HRESULT SetVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantI(uint32_t startRegister, const int32_t* data, uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantB(uint32_t startRegister, const BOOL* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantI(uint32_t startRegister, const int32_t* data, uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantB(uint32_t startRegister, const BOOL* data, uint32_t count) = 0;
    virtual IAsmShader* LoadAsmShader(const char* fileName, int type) = 0;
    virtual IHlslShader* LoadHlslShader(const char* fileName, const char* entryName, int profile, const Vector<int>& compileSwitches) = 0;
    virtual IEffect* LoadEffect(const char* fileName, bool autoParameters, const Vector<int>& compileSwitches) = 0;
    virtual bool ReloadShaders() = 0;
    // Not every adapter offers every query type; the FEATURE_QUERY flags of GetFeature tell which
    // ones can be asked for.
    virtual Query* CreateQuery(D3DQUERYTYPE type) = 0;
    virtual void SetShaderMacro(const ShaderMacro& macro) = 0;
    virtual void RemoveShaderMacro(const char* name) = 0;
    virtual bool DrawIndexedPrimitiveEffect(int kind, IEffect* effect, int minIndex, int vertexCount, int startIndex, int primitiveCount) = 0;
    virtual bool DrawPrimitiveEffect(int kind, IEffect* effect, int startVertex, int primitiveCount) = 0;
    // For drawing inside an effect pass that the caller has already begun, whereas
    // DrawIndexedPrimitiveEffect is given the effect itself. The full-screen quad uses both ways,
    // with the same strip of 4 vertices and 2 triangles.
    virtual bool DrawIndexedPrimitiveInPass(int kind, int minIndex, int vertexCount, int startIndex, int primitiveCount) = 0;
    virtual bool DrawPrimitiveInPass(int kind, int startVertex, int primitiveCount) = 0;
    // Cursor, stencil masks and threads.
    virtual bool SetCursorCached(TexHandle handle, int hotSpotX, int hotSpotY, int frame) = 0;
    virtual void SetCursorPosition(int x, int y) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual bool UpdateCursor() = 0;
    virtual bool CanUseHardwareCursor(TexHandle handle) = 0;
    virtual bool IsNV3x() = 0;
    virtual void ResetSamplerStates() = 0;
    virtual void BeginStencilMask() = 0;
    virtual void UseStencilMask() = 0;
    virtual void EndStencilMask() = 0;
    // Has to name the thread that really draws: while the guard is on, the other operations
    // compare their caller against it.
    virtual void SetRenderThreadId(uint32_t threadId) = 0;
    virtual void EnableThreadSafeGuard(bool enable) = 0;
    // The states of the eight texture stages back to those the device starts with; the samplers
    // keep theirs.
    virtual void ResetTextureStages() = 0;
};

// A new device on the kernel heap with a count of 0 (the caller adds the first reference), or
// null when the allocation fails.
IDevice* CreateRenderDevice();

}  // namespace tkx
