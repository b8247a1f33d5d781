/*
 * Answers the Direct3D 9 interfaces without GL: device calls write their name and a few numbers to
 * a CallLog and mostly take their result from it, so a test can script a failure for one call.
 * RecordingBackend creates the log and the font records and installs the factories;
 * Direct3DCreate9 then leads to RecordingDirect3D, whose CreateDevice makes a
 * RecordingDirect3DDevice. State that callers read back, such as the viewport, transforms, clip
 * planes, targets and shader registers, is kept in the device. Devices and shaders hold a plain
 * reference to the log, so they must be released before the log goes.
 */
#include "support/d3d9gl/RecordingDirect3D.h"

#include "platform/d3d9gl/LayerSurface.h"
#include "platform/d3d9gl/LayerTexture.h"
#include "platform/d3d9gl/MemorySurface.h"
#include "platform/d3d9gl/ProfileDirect3D.h"
#include "platform/d3d9gl/ShaderCode.h"
#include "platform/d3d9gl/ShaderRegisters.h"
#include "support/d3d9gl/RecordingFont.h"
#include "support/d3d9gl/RecordingResources.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace testsupport {

namespace {

// The font and Direct3D factories are plain functions with no context argument, so they find the
// log and the font records through these globals. Both are set while a RecordingBackend lives and
// null otherwise; a second backend alive at the same time would replace them, so there must be one
// at a time.
CallLog* g_log = nullptr;
FontRecords* g_fonts = nullptr;

// Has the signature SetFontFactory takes. It dereferences both globals, so it may run only while a
// backend is alive.
HRESULT MakeRecordingFont(IDirect3DDevice9*, const D3DXFontDescription& description, ID3DXFont** font)
{
    return CreateRecordingFont(*g_log, *g_fonts, description, font);
}

// The float's bit pattern widened to 64 bits, so that a float fits the log's integer arguments
// without rounding. 1.0f is logged as 1065353216 (0x3F800000) and 0.0f as 0, but -0.0f as
// 2147483648.
uint64_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Objects are identified in the log by their address, with null as 0. The numbers differ from run
// to run, so compare them with the address of a known object and not with a constant.
uint64_t Address(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// A shader without code: MakeShader checks the code and then drops it. The destructor logs, so a
// test can see when the shader was really destroyed and not merely unbound.
template <class Interface> class RecordingShader : public d3d9gl::Counted<Interface> {
public:
    explicit RecordingShader(CallLog& log) : m_log(log) {}

private:
    ~RecordingShader() override { m_log.Add("Shader::Destroy", {}); }
    CallLog& m_log;
};

// Most methods follow one pattern: log the call first, then ask the log for the result, giving the
// normal one as the default. A refused call therefore still appears in the log.
class RecordingDirect3DDevice : public d3d9gl::Counted<IDirect3DDevice9> {
public:
    RecordingDirect3DDevice(CallLog& log, const AdapterProfile& profile, const D3DPRESENT_PARAMETERS& parameters)
        : m_log(log), m_profile(profile), m_parameters(parameters)
    {
        // One description serves both surfaces: the second keeps the size and sample type of the
        // first and changes only format and usage. Each surface starts with the device's own
        // reference, which the destructor gives back.
        D3DSURFACE_DESC desc;
        desc.Width = parameters.BackBufferWidth;
        desc.Height = parameters.BackBufferHeight;
        desc.MultiSampleType = parameters.MultiSampleType;
        desc.Format = parameters.BackBufferFormat;
        desc.Usage = D3DUSAGE_RENDERTARGET;
        m_backBuffer = new d3d9gl::LayerSurface(desc);
        desc.Format = parameters.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        m_depthSurface = new d3d9gl::LayerSurface(desc);
        // As in Direct3D 9, the first viewport covers the whole back buffer with depth 0 to 1.
        m_viewport = {0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f};
    }

    HRESULT TestCooperativeLevel() override
    {
        m_log.Add("TestCooperativeLevel", {});
        // The profile's value is the default here, so a device can be lost for as long as the
        // profile says, while a scripted result overrides it for a single call.
        return m_log.Result("TestCooperativeLevel", m_profile.failures.testCooperativeLevel);
    }
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override
    {
        // The prefix tells this call from RecordingDirect3D's method of the same name, both in the
        // log and when scripting a result.
        m_log.Add("Device::GetDeviceCaps", {});
        *caps = m_profile.caps;
        return m_log.Result("Device::GetDeviceCaps", D3D_OK);
    }
    // Gives the same surface for any swap chain and index. The added reference belongs to the
    // caller, who must release it.
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) override
    {
        m_log.Add("GetBackBuffer", {swapChain, index});
        m_backBuffer->AddRef();
        *surface = m_backBuffer;
        return D3D_OK;
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override
    {
        m_log.Add("GetDepthStencilSurface", {});
        // Three cases: a surface that was set wins, an empty slot means the automatic surface, and
        // an explicit null from SetDepthStencilSurface means there is none.
        IDirect3DSurface9* current = m_depthTarget ? m_depthTarget : m_depthSurface;
        if (m_depthCleared)
            current = nullptr;
        *surface = current;
        // Returns before the log is asked, so a result scripted for this name stays queued for a
        // later call.
        if (!current)
            return D3DERR_NOTFOUND;
        current->AddRef();
        return m_log.Result("GetDepthStencilSurface", D3D_OK);
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override
    {
        // The new size goes to the log alone; the surfaces, the viewport and the bound targets
        // stay as they were.
        m_log.Add("Reset", {parameters->BackBufferWidth, parameters->BackBufferHeight});
        return m_log.Result("Reset", m_profile.failures.reset);
    }
    HRESULT BeginScene() override { return Simple("BeginScene"); }
    HRESULT EndScene() override { return Simple("EndScene"); }
    HRESULT Present(const void*, const void*, void*, const void*) override { return Simple("Present"); }
    // Logs how many rectangles were given but not their corners; the depth value is logged as its
    // bit pattern.
    HRESULT Clear(uint32_t count, const D3DRECT*, uint32_t flags, D3DCOLOR color, float z, uint32_t stencil) override
    {
        m_log.Add("Clear", {count, flags, color, Bits(z), stencil});
        return m_log.Result("Clear", D3D_OK);
    }
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override
    {
        m_log.Add("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height, Bits(viewport->MinZ),
                                  Bits(viewport->MaxZ)});
        // Stored whatever the result below is, so GetViewport gives this viewport even after a
        // scripted failure.
        m_viewport = *viewport;
        return m_log.Result("SetViewport", D3D_OK);
    }
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override
    {
        *viewport = m_viewport;
        return D3D_OK;
    }
    HRESULT SetScissorRect(const D3DRECT* rect) override
    {
        // The step through uint32_t keeps a negative edge to 32 bits: -1 is logged as 4294967295,
        // not as a 64-bit value.
        m_log.Add("SetScissorRect", {uint64_t(uint32_t(rect->x1)), uint64_t(uint32_t(rect->y1)),
                                     uint64_t(uint32_t(rect->x2)), uint64_t(uint32_t(rect->y2))});
        return m_log.Result("SetScissorRect", D3D_OK);
    }
    void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp) override
    {
        // The ramp's entries are not logged; a test reads them back with GetGammaRamp.
        m_log.Add("SetGammaRamp", {swapChain, flags});
        m_gammaRamp = *ramp;
    }
    void GetGammaRamp(uint32_t, D3DGAMMARAMP* ramp) override { *ramp = m_gammaRamp; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override
    {
        m_log.Add("SetRenderState", {state, value});
        return m_log.Result("SetRenderState", D3D_OK);
    }
    // Render states are not kept, so there is no value to give: the call fails and leaves the
    // output untouched. What was set can be seen in the log.
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t*) override
    {
        m_log.Add("GetRenderState", {state});
        return D3DERR_INVALIDCALL;
    }
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override
    {
        m_log.Add("SetTextureStageState", {stage, type, value});
        return m_log.Result("SetTextureStageState", D3D_OK);
    }
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override
    {
        m_log.Add("SetSamplerState", {sampler, type, value});
        return m_log.Result("SetSamplerState", D3D_OK);
    }
    // Logs the address and takes no reference, as do the stream, index, declaration and shader
    // setters. A binding here does not keep its object alive, unlike the render target and depth
    // surface, which are held.
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override
    {
        m_log.Add("SetTexture", {stage, Address(texture)});
        return m_log.Result("SetTexture", D3D_OK);
    }
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride) override
    {
        m_log.Add("SetStreamSource", {stream, Address(buffer), offset, stride});
        return m_log.Result("SetStreamSource", D3D_OK);
    }
    HRESULT SetStreamSourceFreq(uint32_t stream, uint32_t setting) override
    {
        m_log.Add("SetStreamSourceFreq", {stream, setting});
        return m_log.Result("SetStreamSourceFreq", D3D_OK);
    }
    HRESULT SetFVF(uint32_t fvf) override
    {
        m_log.Add("SetFVF", {fvf});
        return m_log.Result("SetFVF", D3D_OK);
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override
    {
        m_log.Add("SetVertexDeclaration", {Address(declaration)});
        return m_log.Result("SetVertexDeclaration", D3D_OK);
    }
    HRESULT SetIndices(IDirect3DIndexBuffer9* indices) override
    {
        m_log.Add("SetIndices", {Address(indices)});
        return m_log.Result("SetIndices", D3D_OK);
    }
    HRESULT SetNPatchMode(float segments) override
    {
        // The result is fixed, so scripting one for this name has no effect.
        m_log.Add("SetNPatchMode", {Bits(segments)});
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override
    {
        m_log.Add("DrawPrimitive", {type, startVertex, primitiveCount});
        return m_log.Result("DrawPrimitive", D3D_OK);
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minIndex,
                                 uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override
    {
        // A negative base vertex wraps to 32 bits in the log: -4 appears as 4294967292. The cast
        // is also needed because a signed variable may not narrow to uint64_t inside braces.
        m_log.Add("DrawIndexedPrimitive",
                  {type, uint32_t(baseVertexIndex), minIndex, vertexCount, startIndex, primitiveCount});
        return m_log.Result("DrawIndexedPrimitive", D3D_OK);
    }
    // The matrix is kept (read it with GetTransform); the log has the state only.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override
    {
        m_log.Add("SetTransform", {state});
        m_log.AddTransform(state, *matrix);
        // Replaces the earlier matrix of the same state, so GetTransform gives the latest one,
        // even when the result below is a scripted failure.
        m_transforms[state] = *matrix;
        return m_log.Result("SetTransform", D3D_OK);
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override
    {
        const auto kept = m_transforms.find(state);
        // A state that was never set is an error here and not the identity matrix. The call is not
        // logged.
        if (kept == m_transforms.end())
            return D3DERR_INVALIDCALL;
        *matrix = kept->second;
        return D3D_OK;
    }
    HRESULT SetClipPlane(uint32_t index, const float* plane) override
    {
        // All four floats are read before the index is checked, so plane must point to four values
        // even for an index that is refused.
        m_log.Add("SetClipPlane", {index, Bits(plane[0]), Bits(plane[1]), Bits(plane[2]), Bits(plane[3])});
        // The array has room for planes 0 to 5; the check must come before the copy, or index 6
        // would write past its end.
        if (index >= 6)
            return D3DERR_INVALIDCALL;
        std::copy(plane, plane + 4, m_clipPlanes[index]);
        return m_log.Result("SetClipPlane", D3D_OK);
    }
    HRESULT GetClipPlane(uint32_t index, float* plane) override
    {
        if (index >= 6)
            return D3DERR_INVALIDCALL;
        std::copy(m_clipPlanes[index], m_clipPlanes[index] + 4, plane);
        return D3D_OK;
    }
    // A null query asks whether the type is supported without making an object, so it gets just
    // the result. The log's second argument is the address of the caller's pointer, which makes
    // such a question show as 0.
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) override
    {
        m_log.Add("CreateQuery", {type, Address(query)});
        // The profile's failure comes before the script and returns at once: a scripted result
        // stays queued and the caller's pointer is not written.
        if (Failed(m_profile.failures.createQuery))
            return m_profile.failures.createQuery;
        // Without a script the profile decides by query type; a scripted success yields a query
        // even for a type the profile does not offer.
        const HRESULT result = m_log.Result("CreateQuery", m_profile.OffersQuery(type) ? D3D_OK : D3DERR_NOTAVAILABLE);
        if (query)
            *query = Succeeded(result) ? NewRecordingQuery(m_log, type) : nullptr;
        return result;
    }
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer) override
    {
        m_log.Add("CreateVertexBuffer", {length, usage, fvf, pool});
        *buffer = nullptr;
        // A length of 0 is refused by default. The output was cleared first, so a refused creation
        // leaves the caller with null and not with an old pointer.
        const HRESULT result = m_log.Result("CreateVertexBuffer", length ? D3D_OK : D3DERR_INVALIDCALL);
        if (Succeeded(result)) {
            D3DVERTEXBUFFER_DESC desc;
            desc.Usage = usage;
            desc.Pool = pool;
            desc.Size = length;
            desc.FVF = fvf;
            *buffer = NewRecordingVertexBuffer(m_log, desc);
        }
        return result;
    }
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer) override
    {
        m_log.Add("CreateIndexBuffer", {length, usage, format, pool});
        *buffer = nullptr;
        // Same rules as for vertex buffers: length 0 is refused, and the buffer exists only after
        // a success.
        const HRESULT result = m_log.Result("CreateIndexBuffer", length ? D3D_OK : D3DERR_INVALIDCALL);
        if (Succeeded(result)) {
            D3DINDEXBUFFER_DESC desc;
            desc.Format = format;
            desc.Usage = usage;
            desc.Pool = pool;
            desc.Size = length;
            *buffer = NewRecordingIndexBuffer(m_log, desc);
        }
        return result;
    }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override
    {
        // Counts the elements before the end marker, for the log: a position, a colour and the
        // marker give 2. The array must hold the marker, since nothing else stops the loop.
        size_t count = 0;
        while (!IsDeclarationEnd(elements[count]))
            ++count;
        m_log.Add("CreateVertexDeclaration", {count});
        const HRESULT result = m_log.Result("CreateVertexDeclaration", D3D_OK);
        *declaration = Succeeded(result) ? NewRecordingDeclaration(m_log, elements) : nullptr;
        return result;
    }
    HRESULT EvictManagedResources() override { return Simple("EvictManagedResources"); }
    // The layer's memory textures without GL; a scripted failure refuses the creation.
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle) override
    {
        m_log.Add("CreateTexture", {width, height, levels, usage, format, pool});
        // A flat texture is a shape of depth 1. The type in the shape must match the interface of
        // the output pointer, because MakeTexture casts to that interface unchecked.
        return MakeTexture("CreateTexture", {D3DRTYPE_TEXTURE, width, height, 1, levels, usage, format, pool},
                           texture, sharedHandle);
    }
    HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, void* sharedHandle) override
    {
        m_log.Add("CreateCubeTexture", {edgeLength, levels, usage, format, pool});
        // The edge length serves as both width and height of the shape.
        return MakeTexture("CreateCubeTexture",
                           {D3DRTYPE_CUBETEXTURE, edgeLength, edgeLength, 1, levels, usage, format, pool}, texture,
                           sharedHandle);
    }
    HRESULT CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture,
                                void* sharedHandle) override
    {
        // The pool is left out of the logged arguments, unlike for the other two kinds, but still
        // reaches the shape below.
        m_log.Add("CreateVolumeTexture", {width, height, depth, levels, usage, format});
        return MakeTexture("CreateVolumeTexture",
                           {D3DRTYPE_VOLUMETEXTURE, width, height, depth, levels, usage, format, pool}, texture,
                           sharedHandle);
    }
    // A scripted failure refuses the creation.
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle) override
    {
        m_log.Add("CreateOffscreenPlainSurface", {width, height, format, pool});
        // The script is asked before the shared handle is checked, so a call with a shared handle
        // uses up a scripted result, yet answers D3DERR_INVALIDCALL. MakeTexture checks the handle
        // first and leaves the script alone.
        const HRESULT scripted = m_log.Result("CreateOffscreenPlainSurface", D3D_OK);
        if (scripted != D3D_OK || sharedHandle) {
            if (surface)
                *surface = nullptr;
            return sharedHandle ? D3DERR_INVALIDCALL : scripted;
        }
        // The profile's largest texture width is passed on as the size limit.
        return d3d9gl::CreateMemorySurface(width, height, format, pool, m_profile.caps.MaxTextureWidth, surface);
    }
    // There are no drawn pixels to read, so this fails without touching its outputs.
    HRESULT ReadBackBuffer(std::vector<uint32_t>&, uint32_t&, uint32_t&) override { return D3DERR_NOTAVAILABLE; }
    void HandOver() override { m_log.Add("HandOver", {}); }
    // Shaders take only the layer compiler's code of their stage; registers are kept.
    HRESULT CreateVertexShader(const uint32_t* code, IDirect3DVertexShader9** shader) override
    {
        return MakeShader("CreateVertexShader", code, d3d9gl::ShaderStage::Vertex, shader);
    }
    HRESULT CreatePixelShader(const uint32_t* code, IDirect3DPixelShader9** shader) override
    {
        return MakeShader("CreatePixelShader", code, d3d9gl::ShaderStage::Pixel, shader);
    }
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override
    {
        m_log.Add("SetVertexShader", {Address(shader)});
        return m_log.Result("SetVertexShader", D3D_OK);
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override
    {
        m_log.Add("SetPixelShader", {Address(shader)});
        return m_log.Result("SetPixelShader", D3D_OK);
    }
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        // The registers are written while the arguments are evaluated, before the call is logged.
        // Their result becomes the default answer, so a scripted failure changes what the caller
        // hears but not what was stored.
        return Registers("SetVertexShaderConstantF", start, count, m_vertexRegisters.SetF(start, data, count));
    }
    HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override
    {
        return Registers("SetVertexShaderConstantI", start, count, m_vertexRegisters.SetI(start, data, count));
    }
    HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override
    {
        return Registers("SetVertexShaderConstantB", start, count, m_vertexRegisters.SetB(start, data, count));
    }
    HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        return Registers("SetPixelShaderConstantF", start, count, m_pixelRegisters.SetF(start, data, count));
    }
    HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override
    {
        return Registers("SetPixelShaderConstantI", start, count, m_pixelRegisters.SetI(start, data, count));
    }
    HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override
    {
        return Registers("SetPixelShaderConstantB", start, count, m_pixelRegisters.SetB(start, data, count));
    }
    // The six getters read the kept registers directly: they are neither logged nor open to
    // scripted results.
    HRESULT GetVertexShaderConstantF(uint32_t start, float* data, uint32_t count) override { return m_vertexRegisters.GetF(start, data, count); }
    HRESULT GetVertexShaderConstantI(uint32_t start, int32_t* data, uint32_t count) override { return m_vertexRegisters.GetI(start, data, count); }
    HRESULT GetVertexShaderConstantB(uint32_t start, BOOL* data, uint32_t count) override { return m_vertexRegisters.GetB(start, data, count); }
    HRESULT GetPixelShaderConstantF(uint32_t start, float* data, uint32_t count) override { return m_pixelRegisters.GetF(start, data, count); }
    HRESULT GetPixelShaderConstantI(uint32_t start, int32_t* data, uint32_t count) override { return m_pixelRegisters.GetI(start, data, count); }
    HRESULT GetPixelShaderConstantB(uint32_t start, BOOL* data, uint32_t count) override { return m_pixelRegisters.GetB(start, data, count); }
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override
    {
        // Of the light only its type is logged, with 0 for a null pointer.
        m_log.Add("SetLight", {index, light ? uint64_t(light->Type) : 0});
        return m_log.Result("SetLight", D3D_OK);
    }
    HRESULT LightEnable(uint32_t index, BOOL enable) override
    {
        m_log.Add("LightEnable", {index, uint64_t(enable)});
        return m_log.Result("LightEnable", D3D_OK);
    }
    HRESULT SetMaterial(const D3DMATERIAL9* material) override
    {
        // The specular power, as a bit pattern, is the one material value in the log; a null
        // material gives 0.
        m_log.Add("SetMaterial", {material ? Bits(material->Power) : 0});
        return m_log.Result("SetMaterial", D3D_OK);
    }
    // Logs the hot spot, the image's width and its first texel (which image it was).
    HRESULT SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, IDirect3DSurface9* image) override
    {
        D3DSURFACE_DESC desc;
        D3DLOCKED_RECT locked;
        // Stays 0 when there is no image or it cannot be locked. A 0 in the log can therefore also
        // be a real, fully transparent black texel.
        uint32_t firstTexel = 0;
        if (image && image->GetDesc(&desc) == D3D_OK && image->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            firstTexel = *static_cast<const uint32_t*>(locked.pBits);
            image->UnlockRect();
        }
        m_log.Add("SetCursorProperties", {hotSpotX, hotSpotY, image ? desc.Width : 0, firstTexel});
        return m_log.Result("SetCursorProperties", D3D_OK);
    }
    void SetCursorPosition(int x, int y, uint32_t flags) override
    {
        // Widened straight from int, so a negative position fills all 64 bits: x = -1 is logged as
        // 18446744073709551615, unlike the edges in SetScissorRect.
        m_log.Add("SetCursorPosition", {uint64_t(x), uint64_t(y), flags});
    }
    BOOL ShowCursor(BOOL show) override
    {
        m_log.Add("ShowCursor", {uint64_t(show)});
        // Visibility is not kept, so the answer is 0 whatever was shown before.
        return 0;
    }
    // Targets are kept (with a reference) and answered; a scripted failure refuses the call.
    HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) override
    {
        m_log.Add("GetRenderTarget", {index});
        *surface = nullptr;
        // There is one target: other indices get D3DERR_NOTFOUND by default. On success the caller
        // receives a reference of its own to release.
        const HRESULT result = m_log.Result("GetRenderTarget", index == 0 ? D3D_OK : D3DERR_NOTFOUND);
        if (Succeeded(result)) {
            *surface = m_renderTarget ? m_renderTarget : m_backBuffer;
            (*surface)->AddRef();
        }
        return result;
    }
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override
    {
        m_log.Add("SetRenderTarget", {index, Address(surface)});
        // Target 0 cannot be unset: a null surface is refused by default, as is any other index. A
        // refusal leaves both the old target and the viewport in place.
        const HRESULT result = m_log.Result("SetRenderTarget", index == 0 && surface ? D3D_OK : D3DERR_INVALIDCALL);
        if (Failed(result))
            return result;
        // The back buffer is stored as null, which GetRenderTarget turns back into the back
        // buffer, so the device takes no second reference to its own surface.
        Hold(m_renderTarget, surface == m_backBuffer ? nullptr : surface);
        D3DSURFACE_DESC desc;
        surface->GetDesc(&desc);
        // Direct3D 9 resets the viewport to the full target when target 0 changes. A 256x128
        // target gives {0, 0, 256, 128, 0, 1}, so a viewport of the caller's own has to be set
        // afterwards.
        m_viewport = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
        return result;
    }
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override
    {
        m_log.Add("SetDepthStencilSurface", {Address(surface)});
        const HRESULT result = m_log.Result("SetDepthStencilSurface", D3D_OK);
        if (Succeeded(result)) {
            // The slot is null both for the automatic surface and for no surface at all; this flag
            // tells the two apart for GetDepthStencilSurface.
            m_depthCleared = surface == nullptr;
            Hold(m_depthTarget, surface == m_depthSurface ? nullptr : surface);
        }
        return result;
    }
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      uint32_t, BOOL discard, IDirect3DSurface9** surface, void*) override
    {
        m_log.Add("CreateDepthStencilSurface", {width, height, format, multiSample, uint64_t(discard)});
        *surface = nullptr;
        // The size is not checked against the profile; unless a failure is scripted, the surface
        // is made and its first reference belongs to the caller.
        const HRESULT result = m_log.Result("CreateDepthStencilSurface", D3D_OK);
        if (Succeeded(result)) {
            D3DSURFACE_DESC desc;
            desc.Format = format;
            desc.Usage = D3DUSAGE_DEPTHSTENCIL;
            desc.Pool = D3DPOOL_DEFAULT;
            desc.Width = width;
            desc.Height = height;
            *surface = new d3d9gl::LayerSurface(desc);
        }
        return result;
    }
    HRESULT StretchRect(IDirect3DSurface9* source, const D3DRECT*, IDirect3DSurface9* dest, const D3DRECT*,
                        uint32_t filter) override
    {
        // Nothing is copied. The log shows which surfaces and filter were used, but not whether
        // rectangles were given.
        m_log.Add("StretchRect", {Address(source), Address(dest), filter});
        return m_log.Result("StretchRect", D3D_OK);
    }

private:
    // Shared by both shader kinds. The output is cleared first, so it is null after each kind of
    // refusal.
    template <class Interface>
    HRESULT MakeShader(const char* name, const uint32_t* code, d3d9gl::ShaderStage stage, Interface** shader)
    {
        m_log.Add(name, {});
        *shader = nullptr;
        d3d9gl::ShaderCode decoded;
        // Code that does not decode, or that belongs to the other stage, is refused before the
        // script is asked: pixel code given to CreateVertexShader returns D3DERR_INVALIDCALL and
        // leaves a scripted result queued.
        if (!d3d9gl::DecodeShaderCode(code, decoded) || decoded.stage != stage)
            return D3DERR_INVALIDCALL;
        const HRESULT result = m_log.Result(name, D3D_OK);
        if (Succeeded(result))
            *shader = new RecordingShader<Interface>(m_log);
        return result;
    }
    // Logs the register range without the values, which the getters give back. The caller has
    // already stored them and passes the outcome in stored.
    HRESULT Registers(const char* name, uint32_t start, uint32_t count, HRESULT stored)
    {
        m_log.Add(name, {start, count});
        return m_log.Result(name, stored);
    }

    // The common end of the three texture creations; the caller has logged the call already. A
    // null output or a shared handle is refused before anything is written or a scripted result
    // used.
    template <class Texture>
    HRESULT MakeTexture(const char* name, const d3d9gl::TextureShape& shape, Texture** texture, void* sharedHandle)
    {
        if (!texture || sharedHandle)
            return D3DERR_INVALIDCALL;
        *texture = nullptr;
        const HRESULT scripted = m_log.Result(name, D3D_OK);
        // Compares with D3D_OK and not with Failed, so a scripted success code other than D3D_OK
        // also ends here, with a null texture.
        if (scripted != D3D_OK)
            return scripted;
        IDirect3DBaseTexture9* made = nullptr;
        // Volumes have a limit of their own in the caps; flat and cube textures share the width
        // limit.
        const uint32_t limit = shape.type == D3DRTYPE_VOLUMETEXTURE ? m_profile.caps.MaxVolumeExtent
                                                                     : m_profile.caps.MaxTextureWidth;
        const HRESULT result = d3d9gl::CreateLayerTexture(shape, limit, &made);
        if (result == D3D_OK)
            *texture = static_cast<Texture*>(made);
        return result;
    }

    // Gives back the references to the set targets and then the device's own to its two surfaces.
    // A surface that a caller still holds lives on with that caller's reference.
    ~RecordingDirect3DDevice() override
    {
        Hold(m_renderTarget, nullptr);
        Hold(m_depthTarget, nullptr);
        m_backBuffer->Release();
        m_depthSurface->Release();
    }
    // Puts a surface in a slot and moves the reference with it; null empties the slot. The new
    // surface is referenced before the old one is released, because setting the same surface again
    // could otherwise drop its last reference.
    static void Hold(IDirect3DSurface9*& slot, IDirect3DSurface9* surface)
    {
        if (surface)
            surface->AddRef();
        if (slot)
            slot->Release();
        slot = surface;
    }
    // For calls whose arguments are not worth logging; the name is also the key for scripting a
    // result.
    HRESULT Simple(const char* name)
    {
        m_log.Add(name, {});
        return m_log.Result(name, D3D_OK);
    }

    CallLog& m_log;
    // A copy, so a later change of the profile override does not reach a device that exists
    // already.
    AdapterProfile m_profile;
    D3DPRESENT_PARAMETERS m_parameters;
    d3d9gl::LayerSurface* m_backBuffer;
    d3d9gl::LayerSurface* m_depthSurface;
    // Set targets other than the back buffer and the automatic depth surface.
    IDirect3DSurface9* m_renderTarget = nullptr;
    IDirect3DSurface9* m_depthTarget = nullptr;
    bool m_depthCleared = false;
    D3DVIEWPORT9 m_viewport;
    D3DGAMMARAMP m_gammaRamp;
    // Holds just the states that were set, which is how GetTransform knows an unset one.
    std::map<uint32_t, D3DMATRIX> m_transforms;
    // Starts at zero, so GetClipPlane gives four zeros for a plane that was not set.
    float m_clipPlanes[6][4] = {};
    d3d9gl::ShaderRegisters m_vertexRegisters{256};
    // Sized from m_profile, so it has to stay declared below it: members are initialised in order
    // of declaration.
    d3d9gl::ShaderRegisters m_pixelRegisters{d3d9gl::PixelFloatRegisters(m_profile.caps.PixelShaderVersion)};
};

// Logs the adapter questions and leaves the answers to ProfileDirect3D. Those answers come
// straight from the base class, so results scripted in the log do not change them; CreateDevice is
// the one method here that asks the log.
class RecordingDirect3D : public d3d9gl::ProfileDirect3D {
public:
    RecordingDirect3D(CallLog& log, AdapterProfile profile) : ProfileDirect3D(std::move(profile)), m_log(log) {}

    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) override
    {
        m_log.Add("GetAdapterIdentifier", {adapter});
        return ProfileDirect3D::GetAdapterIdentifier(adapter, flags, identifier);
    }
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override
    {
        m_log.Add("GetAdapterDisplayMode", {adapter});
        return ProfileDirect3D::GetAdapterDisplayMode(adapter, mode);
    }
    HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) override
    {
        m_log.Add("GetDeviceCaps", {adapter, type});
        return ProfileDirect3D::GetDeviceCaps(adapter, type, caps);
    }
    HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override
    {
        m_log.Add("CheckDeviceType", {adapter, type, adapterFormat, backBufferFormat, uint64_t(windowed)});
        return ProfileDirect3D::CheckDeviceType(adapter, type, adapterFormat, backBufferFormat, windowed);
    }
    HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, uint32_t usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT format) override
    {
        m_log.Add("CheckDeviceFormat", {adapter, type, adapterFormat, usage, resourceType, format});
        return ProfileDirect3D::CheckDeviceFormat(adapter, type, adapterFormat, usage, resourceType, format);
    }
    HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override
    {
        m_log.Add("CheckDepthStencilMatch", {adapter, type, adapterFormat, renderTargetFormat, depthStencilFormat});
        return ProfileDirect3D::CheckDepthStencilMatch(adapter, type, adapterFormat, renderTargetFormat,
                                                       depthStencilFormat);
    }
    HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType, uint32_t* qualityLevels) override
    {
        // The pointer for the quality levels is an output and is not logged.
        m_log.Add("CheckDeviceMultiSampleType", {adapter, type, format, uint64_t(windowed), multiSampleType});
        return ProfileDirect3D::CheckDeviceMultiSampleType(adapter, type, format, windowed, multiSampleType,
                                                           qualityLevels);
    }
    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, void* focusWindow, uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override
    {
        m_log.Add("CreateDevice", {adapter, type, Address(focusWindow), behaviorFlags});
        *device = nullptr;
        // The profile's value is the default, and a scripted result replaces it in either
        // direction: a scripted success makes a device even when the profile refuses one.
        const HRESULT result = m_log.Result("CreateDevice", m_profile.failures.createDevice);
        if (Failed(result))
            return result;
        *device = new RecordingDirect3DDevice(m_log, m_profile, *parameters);
        return D3D_OK;
    }

private:
    CallLog& m_log;
};

}  // namespace

// Keeps the name as a pointer, so it must outlive the log, as a string literal does. The arguments
// go into a fixed array in the call; the longest lists in this file have six.
void CallLog::Add(const char* name, std::initializer_list<uint64_t> arguments)
{
    ++m_total;
    // The total is raised first, so it also covers calls made while keeping is off. A benchmark
    // can then count calls without the list growing.
    if (!m_keep)
        return;
    RecordedCall call{name, {}, 0};
    for (uint64_t argument : arguments)
        call.arguments[call.argumentCount++] = argument;
    m_calls.push_back(call);
}

// Writes a call as name(arg,arg) without spaces and in decimal: SetRenderState with 7 and 1 gives
// "SetRenderState(7,1)", and a call without arguments "BeginScene()". Floats appear as the number
// of their bit pattern. An index past the end throws std::out_of_range.
std::string CallLog::Text(size_t index) const
{
    const RecordedCall& call = m_calls.at(index);
    std::string text = call.name;
    text += '(';
    for (int i = 0; i < call.argumentCount; ++i) {
        if (i)
            text += ',';
        text += std::to_string(call.arguments[i]);
    }
    return text + ')';
}

// The kept calls in the order they were made, ready to compare with a list of expected texts.
std::vector<std::string> CallLog::Texts() const
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_calls.size(); ++i)
        texts.push_back(Text(i));
    return texts;
}

// Counts kept calls only, so those made while keeping was off are missing here. The text is
// compared and not the pointer, because equal literals need not share an address.
size_t CallLog::Count(const char* name) const
{
    size_t count = 0;
    for (const RecordedCall& call : m_calls)
        count += std::strcmp(call.name, name) == 0;
    return count;
}

// Each name has a queue of scripted results, used up one per call from the front. With two
// failures queued for "Present", the first two calls fail and the third returns normal again.
HRESULT CallLog::Result(const char* name, HRESULT normal)
{
    // With nothing scripted, the usual case, this saves the lookup by name on every call.
    if (m_scripted.empty())
        return normal;
    auto entry = m_scripted.find(name);
    // A used-up queue stays in the map, so finding the name is not enough: front() on an empty
    // queue is undefined.
    if (entry == m_scripted.end() || entry->second.empty())
        return normal;
    const HRESULT result = entry->second.front();
    entry->second.pop_front();
    return result;
}

RecordingBackend::RecordingBackend()
{
    // The log and the records must exist before the factories are installed, since the factories
    // dereference them.
    g_log = new CallLog();
    g_fonts = new FontRecords();
    SetDirect3DFactory(&RecordingBackend::CreateDirect3D);
    SetFontFactory(&MakeRecordingFont);
}

RecordingBackend::~RecordingBackend()
{
    // The factories go first, so no new object can be made on a log about to be deleted. Objects
    // made earlier must be released by now: a shader, for one, writes to the log as it is
    // destroyed.
    SetDirect3DFactory(nullptr);
    SetFontFactory(nullptr);
    delete g_fonts;
    g_fonts = nullptr;
    delete g_log;
    g_log = nullptr;
}

// Valid only while a backend is alive; the reference must not be kept beyond it.
CallLog& RecordingBackend::Log()
{
    return *g_log;
}

FontRecords& RecordingBackend::Fonts()
{
    return *g_fonts;
}

IDirect3D9* RecordingBackend::CreateDirect3D(uint32_t)
{
    // The override is read at each creation and copied, so a test has to set it before
    // Direct3DCreate9 is called. Without one the default profile is used.
    const AdapterProfile* override = GetAdapterProfileOverride();
    AdapterProfile profile = override ? *override : DefaultAdapterProfile();
    // Logged before the failure check, so a refused creation can be seen too. The number is the
    // constant and not the version the caller passed.
    g_log->Add("Direct3DCreate9", {D3D_SDK_VERSION});
    if (profile.failures.direct3DCreate)
        return nullptr;
    return new RecordingDirect3D(*g_log, std::move(profile));
}

// A device on the caller's log, with no RecordingBackend needed. It uses the default profile even
// when an override is set, and its creation is not logged. The caller releases the device before
// the log goes.
IDirect3DDevice9* CreateRecordingDevice(CallLog& log, const D3DPRESENT_PARAMETERS& parameters)
{
    return new RecordingDirect3DDevice(log, DefaultAdapterProfile(), parameters);
}

}  // namespace testsupport
