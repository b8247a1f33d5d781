// The OpenGL device of the layer. It renders into a back buffer of its own (a framebuffer
// object of the requested size with the automatic depth-stencil buffer) and copies it to the
// SDL window at Present. The caller's thread gets a GL context on first use: the creating
// thread's context is made in CreateDevice together with one spare context in the same share
// group, which the first other thread (the render thread) takes. Framebuffer objects are per
// context, so each context attaches the shared back-buffer storage to one of its own. Where
// the driver allows (EGL, whose window surface can be current in one thread only), contexts run
// without the window surface and take it just for Present.
#pragma once
#include "platform/d3d9gl/AdapterProfile.h"
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/FixedFunctionPrograms.h"
#include "platform/d3d9gl/GlDrawState.h"
#include "platform/d3d9gl/GlShader.h"
#include "platform/d3d9gl/HardwareCursor.h"
#include "platform/d3d9gl/ShaderRegisters.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

struct SDL_Window;

namespace d3d9gl {

struct GlVertexInput;
class LayerSurface;
class TextureStorage;
class TextureUploader;

class GlDevice : public Counted<IDirect3DDevice9> {
public:
    // Null with the failure in result when no context can be made on the window.
    static GlDevice* Create(const AdapterProfile& profile, SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters,
                            HRESULT& result);

    HRESULT TestCooperativeLevel() override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const void* sourceRect, const void* destRect, void* window, const void* dirtyRegion) override;
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                  uint32_t stencil) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetScissorRect(const D3DRECT* rect) override;
    void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp) override;
    void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP* ramp) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride) override;
    HRESULT SetStreamSourceFreq(uint32_t stream, uint32_t setting) override;
    HRESULT SetFVF(uint32_t fvf) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* indices) override;
    HRESULT SetNPatchMode(float segments) override;
    // Draws (GlDeviceDraw.cpp).
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minIndex,
                                 uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetClipPlane(uint32_t index, const float* plane) override;
    HRESULT GetClipPlane(uint32_t index, float* plane) override;
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) override;
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer) override;
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override;
    HRESULT EvictManagedResources() override;
    // Makes the calling thread's context current; the resources call it before their GL work.
    bool Activate();
    // Textures (GlTexture.cpp): the layer's textures with a GL texture each.
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle) override;
    HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, void* sharedHandle) override;
    HRESULT CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture,
                                void* sharedHandle) override;
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle) override;
    HRESULT ReadBackBuffer(std::vector<uint32_t>& argb, uint32_t& width, uint32_t& height) override;
    void HandOver() override;
    // Shaders, register files, lights and material (GlDeviceShaders.cpp).
    HRESULT CreateVertexShader(const uint32_t* code, IDirect3DVertexShader9** shader) override;
    HRESULT CreatePixelShader(const uint32_t* code, IDirect3DPixelShader9** shader) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override;
    HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override;
    HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override;
    HRESULT GetVertexShaderConstantF(uint32_t start, float* data, uint32_t count) override;
    HRESULT GetVertexShaderConstantI(uint32_t start, int32_t* data, uint32_t count) override;
    HRESULT GetVertexShaderConstantB(uint32_t start, BOOL* data, uint32_t count) override;
    HRESULT GetPixelShaderConstantF(uint32_t start, float* data, uint32_t count) override;
    HRESULT GetPixelShaderConstantI(uint32_t start, int32_t* data, uint32_t count) override;
    HRESULT GetPixelShaderConstantB(uint32_t start, BOOL* data, uint32_t count) override;
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(uint32_t index, BOOL enable) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    // The hardware cursor (GlDeviceCursor.cpp).
    HRESULT SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, IDirect3DSurface9* image) override;
    void SetCursorPosition(int x, int y, uint32_t flags) override;
    BOOL ShowCursor(BOOL show) override;
    // The draw path's program step: the bound pair linked (once), current, registers uploaded;
    // false when a side is null or the pair doesn't link.
    bool UseShaderPrograms();
    // A shader going away: unbound and its programs dropped.
    void ForgetShader(const GlShaderCode* shader);

    // The draw's programs (GlDeviceFixedFunction.cpp): the bound shader pair, or code generated
    // from the fixed-function state for each side without a shader, current with its uniforms
    // and the textures the generated pixel side samples; false when the draw can't go ahead.
    bool UseDrawPrograms(const std::vector<GlVertexInput>& inputs, bool points);
    const FixedFunctionPrograms& FixedPrograms() const { return m_fixedPrograms; }

private:
    // The programs a draw chose, kept while no state they are chosen from is set again.
    struct DrawPrograms {
        uint64_t programInputs = 0;  // m_programInputs when chosen; 0: none chosen
        const std::vector<GlVertexInput>* vertexInputs = nullptr;
        bool points = false;
        GlShaderCode* vertex = nullptr;
        GlShaderCode* pixel = nullptr;
        bool fixedUniforms = false;  // the pair has generated code's uniforms
        bool fixedPixel = false;     // the pixel side's among them
        uint32_t clipPlanes = 0;
        bool pointSize = false;
        bool pointSprite = false;
    };
    bool ChooseDrawPrograms(const std::vector<GlVertexInput>& inputs, bool points, DrawPrograms& chosen);
    // The generated code's uniforms that changed since the program last got them (the pixel
    // side's too when it is generated).
    void UploadFixedUniforms(FixedFunctionPrograms::ProgramUniforms& uniforms, bool pixel);
    // GL switches the generated vertex side needs: clip distances and program point size.
    void ApplyFixedSwitches(uint32_t clipPlanes, bool points, bool pointSprite);
    FixedFunctionPrograms m_fixedPrograms;
    DrawPrograms m_drawPrograms;
    const void* m_switchesContext = nullptr;
    uint32_t m_switches = 0;

    // Unbinds both shaders and deletes the linked programs (the destructor's step).
    void ReleaseShaders();
    // The draw's common steps: programs in use, vertex attributes pointed at the streams
    // (startVertex added to stream 0's non-instanced data); the instance count, 0 when the
    // draw can't go ahead.
    int PrepareDraw(int32_t firstVertex, bool points);
    // What the context's vertex array last got from PrepareDraw and the indexed draw: the
    // enabled locations, each location's source and format, the index buffer. Buffers are kept
    // by serial, so that a GL name that comes back for a new buffer is bound again.
    struct AttributeSource {
        uint64_t buffer = 0;
        uint64_t start = 0;
        uint32_t stride = 0;
        bool perInstance = false;
        int components = 0;
        unsigned type = 0;
        bool normalized = false;
        bool integer = false;
        bool operator==(const AttributeSource&) const = default;
    };
    // Binds the buffer and points the location at it, unless the vertex array has it so already;
    // true when it bound the array buffer.
    bool PointAttribute(unsigned location, const AttributeSource& source, unsigned bufferName);
    uint32_t m_enabledAttributes = 0;
    const void* m_attributesContext = nullptr;
    AttributeSource m_attributeSources[16];
    uint64_t m_boundIndexBuffer = 0;
    uint32_t m_fvfInputsCode = 0;
    std::vector<GlVertexInput> m_fvfInputs;
    // Render, sampler and texture states given to GL at the draw (GlDrawState.cpp), with the
    // kinds set since the last draw.
    void ApplyDrawState();
    GlDrawState m_drawState;
    uint32_t m_drawStateChanges = 0;

public:
    // Render targets, depth-stencil surfaces and their framebuffers (GlDeviceTargets.cpp).
    HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) override;
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality, BOOL discard,
                                      IDirect3DSurface9** surface, void* sharedHandle) override;
    HRESULT StretchRect(IDirect3DSurface9* source, const D3DRECT* sourceRect, IDirect3DSurface9* dest,
                        const D3DRECT* destRect, uint32_t filter) override;
    // Reads a colour surface of this device (the back buffer or a render-target level) in its
    // format, row 0 = top, rows pitch bytes apart.
    bool ReadSurface(IDirect3DSurface9* surface, std::vector<uint8_t>& bytes, uint32_t pitch);
    // A GL texture or renderbuffer going away (called with a context of the device current):
    // the framebuffers it is attached to are dropped.
    void ForgetAttachment(unsigned name, bool renderbuffer);
    // Default-pool resources count themselves while alive: Reset is refused while any is.
    void CountDefaultPool(int change) { m_defaultPoolObjects.fetch_add(change, std::memory_order_relaxed); }
    // The loss hook (DeviceLoss.h): lost, then restorable (DEVICENOTRESET) until a reset.
    enum class LossState { kUsable, kLost, kNotReset };
    void SimulateLoss(LossState state) { m_lossState.store(state); }

private:
    struct Attachment {
        unsigned name = 0;
        unsigned level = 0;
        int layer = -1;  // the cube face, -1 for a 2D image
        bool renderbuffer = false;
        bool stencil = false;
        auto operator<=>(const Attachment&) const = default;
    };
    struct FramebufferKey {
        Attachment color;
        Attachment depth;
        auto operator<=>(const FramebufferKey&) const = default;
    };
    // The GL image of a surface of this device; false for other surfaces or the wrong kind.
    bool DescribeAttachment(IDirect3DSurface9* surface, bool depth, Attachment& attachment) const;
    // The framebuffer of the pair in the calling thread's context, made at first use.
    unsigned CachedFramebuffer(int context, const FramebufferKey& key);
    int ContextIndex() const;
    // Binds the framebuffer of the current targets (the back buffer's own for the default pair).
    void BindTargetFramebuffer(int context);
    // The back buffer and the automatic depth surface as targets again, viewport on the back buffer.
    void ResetTargets();
    void ReleaseFramebuffers(int context);
    void Hold(IDirect3DSurface9*& slot, IDirect3DSurface9* surface);

    IDirect3DSurface9* m_renderTarget = nullptr;
    IDirect3DSurface9* m_depthTarget = nullptr;
    FramebufferKey m_targetKey;
    bool m_defaultTargets = true;
    uint32_t m_targetWidth = 0;
    uint32_t m_targetHeight = 0;
    std::mutex m_framebufferLock;
    std::map<FramebufferKey, unsigned> m_framebuffers[2];
    std::vector<unsigned> m_deadFramebuffers[2];
    std::atomic<int> m_defaultPoolObjects{0};
    std::atomic<LossState> m_lossState{LossState::kUsable};

private:
    friend class GlTextureUploader;
    static std::unique_ptr<TextureUploader> MakeTextureUploader(void* backend, const TextureStorage& storage);

    static constexpr int kStages = 8, kStreams = 16;

    struct ThreadContext {
        void* context = nullptr;
        std::thread::id thread;
        bool claimed = false;
        unsigned framebuffer = 0;
    };
    struct Stream {
        IDirect3DVertexBuffer9* buffer = nullptr;
        uint32_t offset = 0;
        uint32_t stride = 0;
        uint32_t frequency = 1;
    };

    GlDevice(const AdapterProfile& profile, SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);
    ~GlDevice() override;

    bool MakeContexts();
    // Makes the context current on this thread, with the window surface or (EGL) without it.
    bool MakeCurrent(void* context, bool withSurface);
    // Makes the calling thread's context current and its back-buffer framebuffer bound.
    bool Bind();
    // The context at index waits (on the GPU) for the other one's last hand-over, once.
    void WaitForHandOver(int index);
    bool CreateBackBuffer();
    void DestroyBackBuffer();
    void ApplyViewport();
    void UpdateSurfaceDescriptions();

    AdapterProfile m_profile;
    D3DCAPS9 m_caps;
    SDL_Window* m_window;
    D3DPRESENT_PARAMETERS m_parameters;
    std::mutex m_contextLock;
    ThreadContext m_contexts[2];
    unsigned m_colorTexture = 0;
    unsigned m_depthStencil = 0;
    uint64_t m_storageGeneration = 1;  // framebuffers of other contexts reattach when it moves
    uint64_t m_attachedGeneration[2] = {};
    LayerSurface* m_backBuffer = nullptr;
    LayerSurface* m_depthSurface = nullptr;
    bool m_inScene = false;
    bool m_surfaceless = false;
    void* m_eglDisplay = nullptr;
    void* m_eglSurface = nullptr;
    // The fence each context set at its last hand-over (under m_contextLock), and whether each
    // context has waited for the other one's since (changed under the lock).
    void* m_handOverFences[2] = {};
    std::atomic<bool> m_waitedForOther[2] = {true, true};

    D3DVIEWPORT9 m_viewport;
    D3DRECT m_scissorRect = {};
    D3DGAMMARAMP m_gammaRamp;
    uint32_t m_renderStates[kRenderStateCount] = {};
    uint32_t m_stageStates[kStages][kTextureStageStateCount] = {};
    uint32_t m_samplerStates[kStages][kSamplerStateCount] = {};
    IDirect3DBaseTexture9* m_textures[kStages] = {};
    Stream m_streams[kStreams];
    uint32_t m_fvf = 0;
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    IDirect3DIndexBuffer9* m_indices = nullptr;
    float m_nPatchSegments = 0;
    // View, projection, texture 0..7 and world, in that order (see TransformSlot).
    static constexpr int kTransforms = 11, kClipPlanes = 6;
    D3DMATRIX m_transforms[kTransforms];
    float m_clipPlanes[kClipPlanes][4] = {};

    static constexpr int kLights = 8;
    GlVertexShader* m_vertexShader = nullptr;
    GlPixelShader* m_pixelShader = nullptr;
    ShaderRegisters m_vertexRegisters{256};
    ShaderRegisters m_pixelRegisters{PixelFloatRegisters(m_caps.PixelShaderVersion)};
    GlProgramCache m_programs;
    D3DLIGHT9 m_lights[kLights];
    bool m_lightEnabled[kLights] = {};
    D3DMATERIAL9 m_material;
    // Moves on whenever a state the generated code's uniforms are computed from may have changed
    // (viewport, render and stage states, transforms, clip planes, lights, material): a program
    // that got its uniforms at the current value needs none sent again.
    uint64_t m_uniformInputs = 1;
    // Moves on whenever a state the draw's programs are chosen from may have changed (render and
    // stage states, textures, vertex format, shaders, lights, or the generated code dropped).
    uint64_t m_programInputs = 1;
    HardwareCursor m_cursor;
};

}  // namespace d3d9gl
