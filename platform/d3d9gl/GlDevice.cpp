/*
 * Implements the Direct3D 9 device on OpenGL: setters record state and count changes, and calls
 * that need GL go through Bind first. Bind gives the calling thread one of two object-sharing
 * contexts, waits for work handed over by the other, and brings that context's framebuffer up to
 * date with the back buffer storage. Drawing lands in an off-screen colour texture and depth
 * renderbuffer, which Present blits to the window. HandOver passes finished work between the
 * threads with a fence. Code that changes GL state directly tells m_drawState to forget what it
 * knew.
 */
#include "platform/d3d9gl/GlDevice.h"

#include "platform/d3d9gl/GlBuffer.h"
#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlQuery.h"
#include "platform/d3d9gl/GlVertexDeclaration.h"
#include "platform/d3d9gl/GlSurface.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace d3d9gl {

namespace {

bool HasStencil(D3DFORMAT format)
{
    return format == D3DFMT_D24S8 || format == D3DFMT_D15S1 || format == D3DFMT_D24X4S4;
}

D3DSURFACE_DESC SurfaceDesc(D3DFORMAT format, uint32_t usage, const D3DPRESENT_PARAMETERS& parameters)
{
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = usage;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = parameters.MultiSampleType;
    desc.MultiSampleQuality = parameters.MultiSampleQuality;
    desc.Width = parameters.BackBufferWidth;
    desc.Height = parameters.BackBufferHeight;
    return desc;
}

// Takes the new reference before dropping the old one: if both are the same object and the slot
// holds its last reference, releasing first would destroy it. Null empties the slot.
template <typename Resource>
void Rebind(Resource*& slot, Resource* resource)
{
    if (resource)
        resource->AddRef();
    if (slot)
        slot->Release();
    slot = resource;
}

}  // namespace

GlDevice* GlDevice::Create(const AdapterProfile& profile, SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters,
                           HRESULT& result)
{
    // MakeContexts comes first because CreateBackBuffer issues GL calls. If either fails the
    // device is released half-built, so the destructor tests contexts and surfaces for null before
    // using them.
    GlDevice* device = new GlDevice(profile, window, parameters);
    if (!device->MakeContexts() || !device->CreateBackBuffer()) {
        device->Release();
        result = D3DERR_NOTAVAILABLE;
        return nullptr;
    }
    result = D3D_OK;
    return device;
}

GlDevice::GlDevice(const AdapterProfile& profile, SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
    : m_profile(profile), m_caps(profile.caps), m_window(window), m_parameters(parameters)
{
    // A zero in either dimension replaces both with the window's size, raised to at least 1 so
    // that the storage is never empty.
    if (m_parameters.BackBufferWidth == 0 || m_parameters.BackBufferHeight == 0) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        m_parameters.BackBufferWidth = uint32_t(std::max(width, 1));
        m_parameters.BackBufferHeight = uint32_t(std::max(height, 1));
    }
    m_viewport = {0, 0, m_parameters.BackBufferWidth, m_parameters.BackBufferHeight, 0.0f, 1.0f};
    // The identity ramp: multiplying by 257 stretches 0..255 over the full 16 bits, so 255 gives
    // 65535.
    for (int i = 0; i < 256; ++i)
        m_gammaRamp.red[i] = m_gammaRamp.green[i] = m_gammaRamp.blue[i] = uint16_t(i * 257);
    for (D3DMATRIX& transform : m_transforms)
        transform = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    GlDrawState::SetDefaults(m_renderStates, m_samplerStates, m_parameters.EnableAutoDepthStencil != 0);
    SetTextureStageDefaults(m_stageStates);
}

// The order matters: bound resources go first, while the contexts they may need still exist, then
// the device's own GL objects, then the contexts. The surface objects go last.
GlDevice::~GlDevice()
{
    Hold(m_renderTarget, nullptr);
    Hold(m_depthTarget, nullptr);
    for (int stage = 0; stage < kStages; ++stage)
        Rebind(m_textures[stage], static_cast<IDirect3DBaseTexture9*>(nullptr));
    for (Stream& stream : m_streams)
        Rebind(stream.buffer, static_cast<IDirect3DVertexBuffer9*>(nullptr));
    Rebind(m_declaration, static_cast<IDirect3DVertexDeclaration9*>(nullptr));
    Rebind(m_indices, static_cast<IDirect3DIndexBuffer9*>(nullptr));
    ReleaseShaders();
    if (m_contexts[0].context && Bind()) {
        m_drawState.Release();
        for (void*& fence : m_handOverFences)
            if (fence) {
                glDeleteSync(static_cast<GLsync>(fence));
                fence = nullptr;
            }
        DestroyBackBuffer();
        ReleaseFramebuffers(0);
    }
    for (ThreadContext& slot : m_contexts) {
        if (!slot.context)
            continue;
        // A context current on this thread is let go before it is deleted. The record is cleared
        // as well, because a later context could get the same address and be taken for current.
        if (CurrentContextOfThread() == slot.context) {
            MakeCurrent(nullptr, false);
            CurrentContextOfThread() = nullptr;
        }
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(slot.context));
    }
    if (m_backBuffer) {
        // A caller may still hold a reference from GetBackBuffer, so the surface is cut off from
        // the device before the device gives up its own reference.
        static_cast<GlBackBufferSurface*>(m_backBuffer)->Detach();
        m_backBuffer->Release();
    }
    if (m_depthSurface)
        m_depthSurface->Release();
}

bool GlDevice::MakeContexts()
{
    SetContextAttributes(false);
    SDL_GLContext context = SDL_GL_CreateContext(m_window);
    if (!context)
        return false;
    // Stored before the usability check, so that the destructor deletes the context if the check
    // fails. Slot 0 belongs to the creating thread from here on.
    m_contexts[0].context = context;
    m_contexts[0].thread = std::this_thread::get_id();
    m_contexts[0].claimed = true;
    CurrentContextOfThread() = context;
    if (!CurrentContextUsable())
        return false;
    ReadContextLimits(m_caps);

    // The spare context shares the main one's objects; creating it makes it current here, so
    // the main context is made current again and the spare waits for the thread that claims it.
    SetContextAttributes(true);
    SDL_GLContext spare = SDL_GL_CreateContext(m_window);
    SetContextAttributes(false);
    // A null spare is accepted: the device then works on its creating thread, and Bind returns
    // false on any other.
    m_contexts[1].context = spare;
    SDL_GL_MakeCurrent(m_window, context);
    // On EGL a window surface can be current in one thread only: the contexts then run without
    // it and take it just for Present.
    const EGLDisplay display = eglGetCurrentDisplay();
    // Comparing the current EGL context with SDL's confirms that SDL made it through EGL; under
    // GLX these tests fail and SDL_GL_MakeCurrent stays in use.
    m_surfaceless = display != EGL_NO_DISPLAY && eglGetCurrentContext() == static_cast<EGLContext>(context) &&
                    epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context");
    if (m_surfaceless) {
        m_eglDisplay = display;
        // Must be read before the next call, which unbinds the surface from this thread.
        m_eglSurface = eglGetCurrentSurface(EGL_DRAW);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context));
    }
    return true;
}

// A null context detaches the thread. The surface flag matters in surfaceless mode alone;
// otherwise SDL always binds the window. CurrentContextOfThread is not updated here, so callers
// that switch contexts store the new one themselves.
bool GlDevice::MakeCurrent(void* context, bool withSurface)
{
    if (!m_surfaceless)
        return SDL_GL_MakeCurrent(context ? m_window : nullptr, static_cast<SDL_GLContext>(context)) == 0;
    const EGLSurface surface = withSurface && context ? m_eglSurface : EGL_NO_SURFACE;
    return eglMakeCurrent(m_eglDisplay, surface, surface, context ? static_cast<EGLContext>(context) : EGL_NO_CONTEXT);
}

// Readies the calling thread for GL work and returns false when it can have no context. The
// creating thread uses slot 0, the first other thread to call claims slot 1, and a third thread is
// refused.
bool GlDevice::Bind()
{
    const std::thread::id self = std::this_thread::get_id();
    int index = -1;
    {
        // Two threads could otherwise both see the spare as free and claim it. The lock ends
        // before the GL calls because WaitForHandOver takes the same mutex.
        std::lock_guard<std::mutex> lock(m_contextLock);
        for (int i = 0; i < 2 && index < 0; ++i) {
            if (m_contexts[i].claimed && m_contexts[i].thread == self)
                index = i;
        }
        if (index < 0 && m_contexts[1].context && !m_contexts[1].claimed) {
            m_contexts[1].claimed = true;
            m_contexts[1].thread = self;
            index = 1;
        }
    }
    if (index < 0)
        return false;
    ThreadContext& slot = m_contexts[index];
    if (CurrentContextOfThread() != slot.context) {
        if (!MakeCurrent(slot.context, false))
            return false;
        CurrentContextOfThread() = slot.context;
    }
    WaitForHandOver(index);
    // Framebuffer objects and clip control belong to a single context even when textures are
    // shared, so each context sets up its own at its first Bind. The upper-left origin and 0..1
    // depth match Direct3D's conventions.
    if (!slot.framebuffer) {
        glGenFramebuffers(1, &slot.framebuffer);
        glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
    // New back buffer storage raises the generation, and each context notices at its own next
    // Bind. One context cannot update the other's attachments, since the framebuffers are not
    // shared.
    if (m_attachedGeneration[index] != m_storageGeneration) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        m_attachedGeneration[index] = m_storageGeneration;
        ApplyViewport();
    }
    BindTargetFramebuffer(index);
    return true;
}

// Makes this context's later commands wait for the other's last fence, once per hand-over. Context
// 1 waits for fence 0 and the reverse.
void GlDevice::WaitForHandOver(int index)
{
    // The usual case costs one atomic read and no lock. The acquire pairs with the release store
    // in HandOver.
    if (m_waitedForOther[index].load(std::memory_order_acquire))
        return;
    // Held across glWaitSync, so that HandOver can't delete the fence between reading and using
    // it. The wait is queued for the GPU and does not block this thread.
    std::lock_guard<std::mutex> lock(m_contextLock);
    m_waitedForOther[index].store(true, std::memory_order_relaxed);
    if (void* fence = m_handOverFences[1 - index])
        glWaitSync(static_cast<GLsync>(fence), 0, GL_TIMEOUT_IGNORED);
}

bool GlDevice::CreateBackBuffer()
{
    glGenTextures(1, &m_colorTexture);
    glBindTexture(GL_TEXTURE_2D, m_colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(m_parameters.BackBufferWidth),
                 GLsizei(m_parameters.BackBufferHeight), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and this texture has a single level, so
    // sampling it would find it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(m_parameters.BackBufferWidth),
                          GLsizei(m_parameters.BackBufferHeight));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Has to come before Bind, which attaches the new texture and renderbuffer only when the
    // generation differs from the one it last attached.
    ++m_storageGeneration;
    if (!Bind() || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    UpdateSurfaceDescriptions();
    ResetTargets();
    ApplyViewport();
    return true;
}

void GlDevice::DestroyBackBuffer()
{
    // GL may reuse a deleted name for a later object, so the attachments are forgotten while the
    // names still mean these two.
    ForgetAttachment(m_colorTexture, false);
    ForgetAttachment(m_depthStencil, true);
    glDeleteTextures(1, &m_colorTexture);
    glDeleteRenderbuffers(1, &m_depthStencil);
    // GL ignores name 0 on deletion, so a repeated call deletes nothing.
    m_colorTexture = m_depthStencil = 0;
}

void GlDevice::UpdateSurfaceDescriptions()
{
    const D3DSURFACE_DESC color = SurfaceDesc(m_parameters.BackBufferFormat, D3DUSAGE_RENDERTARGET, m_parameters);
    const D3DSURFACE_DESC depth = SurfaceDesc(m_parameters.AutoDepthStencilFormat, D3DUSAGE_DEPTHSTENCIL, m_parameters);
    // Existing surface objects are kept and given the new description, so pointers that callers
    // already hold stay valid when the back buffer changes.
    if (m_backBuffer)
        m_backBuffer->SetDesc(color);
    else
        m_backBuffer = new GlBackBufferSurface(color, *this);
    if (m_depthSurface)
        m_depthSurface->SetDesc(depth);
    else
        m_depthSurface = new LayerSurface(depth);
}

// Needs one of the device's contexts current. Y is passed unflipped because Bind sets the clip
// origin to the upper left.
void GlDevice::ApplyViewport()
{
    glViewport(GLint(m_viewport.X), GLint(m_viewport.Y), GLsizei(m_viewport.Width), GLsizei(m_viewport.Height));
    glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
}

HRESULT GlDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}

HRESULT GlDevice::GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface)
{
    // A count of 0 is treated as 1. With a count of 2, indices 0 and 1 are both accepted and
    // return the same surface.
    if (!surface || swapChain != 0 || index >= std::max<uint32_t>(m_parameters.BackBufferCount, 1))
        return D3DERR_INVALIDCALL;
    // The caller receives its own reference and has to release it.
    m_backBuffer->AddRef();
    *surface = m_backBuffer;
    return D3D_OK;
}

HRESULT GlDevice::BeginScene()
{
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT GlDevice::EndScene()
{
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

// Copies the back buffer to the window and swaps. The rectangles, window override and dirty region
// are ignored: the whole image is stretched to the drawable size.
HRESULT GlDevice::Present(const void*, const void*, void*, const void*)
{
    if (m_lossState.load() != LossState::kUsable)
        return D3DERR_DEVICELOST;
    if (!Bind())
        return D3DERR_INVALIDCALL;
    // Framebuffer 0 is the window only while the window surface is bound, so a surfaceless context
    // takes it before the blit.
    if (m_surfaceless && !MakeCurrent(CurrentContextOfThread(), true))
        return D3DERR_DEVICELOST;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    // The back buffer's row 0 is the top; the window's is the bottom.
    const int context = ContextIndex();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_contexts[context].framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor test. Switching it off bypasses m_drawState, which
    // therefore has to forget its view of the GL state.
    glDisable(GL_SCISSOR_TEST);
    m_drawState.Forget();
    // The destination's Y runs from height to 0, which turns the image over: in a 600-pixel
    // window, source row 0 ends at the top edge, y = 600. GL_LINEAR smooths when the sizes differ.
    glBlitFramebuffer(0, 0, GLint(m_parameters.BackBufferWidth), GLint(m_parameters.BackBufferHeight), 0, height,
                      width, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (m_surfaceless) {
        eglSwapBuffers(m_eglDisplay, m_eglSurface);
        // Gives the window surface back, since while it is current here another thread could not
        // take it for its own Present.
        MakeCurrent(CurrentContextOfThread(), false);
    } else {
        SDL_GL_SwapWindow(m_window);
    }
    // The blit left the window as draw target; these two calls restore what Bind had set up.
    glBindFramebuffer(GL_FRAMEBUFFER, m_contexts[context].framebuffer);
    BindTargetFramebuffer(context);
    return D3D_OK;
}

HRESULT GlDevice::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z, uint32_t stencil)
{
    D3DSURFACE_DESC depthDesc;
    // GetDesc also fills depthDesc for the stencil check below, which reads it only when the
    // stencil flag brought it through here.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && (!m_depthTarget || m_depthTarget->GetDesc(&depthDesc) != D3D_OK))
        return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_STENCIL) && !HasStencil(depthDesc.Format))
        return D3DERR_INVALIDCALL;
    if (!Bind())
        return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & D3DCLEAR_ZBUFFER)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (flags & D3DCLEAR_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (!mask)
        return D3D_OK;

    // GL's clear honours the write masks and the scissor box; Direct3D's clears fully inside the viewport.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // The colour is packed as ARGB: 0xFF8040C0 gives red 128/255, green 64/255, blue 192/255 and
    // alpha 1.
    glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f, float(color & 0xFF) / 255.0f,
                 float(color >> 24) / 255.0f);
    glClearDepth(z);
    glClearStencil(GLint(stencil));
    glEnable(GL_SCISSOR_TEST);
    const int viewportRight = int(m_viewport.X + m_viewport.Width), viewportBottom = int(m_viewport.Y + m_viewport.Height);
    const D3DRECT whole = {int32_t(m_viewport.X), int32_t(m_viewport.Y), viewportRight, viewportBottom};
    // Null rects or a zero count means one pass over the whole viewport.
    const uint32_t rectCount = rects && count ? count : 1;
    for (uint32_t i = 0; i < rectCount; ++i) {
        const D3DRECT& rect = rects && count ? rects[i] : whole;
        // Each rectangle is cut to the viewport. With a 640x480 viewport at the origin, {600, 400,
        // 700, 500} becomes a 40x80 box at 600, 400. Empty results are skipped, because glScissor
        // rejects negative sizes.
        const int left = std::max(rect.x1, whole.x1), top = std::max(rect.y1, whole.y1);
        const int right = std::min(rect.x2, whole.x2), bottom = std::min(rect.y2, whole.y2);
        if (right <= left || bottom <= top)
            continue;
        glScissor(left, top, right - left, bottom - top);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    // The write masks, clear values and scissor test were changed behind m_drawState's back, so
    // the next draw must not rely on what it remembered.
    m_drawState.Forget();
    return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    // The limit is the current render target's size, which can differ from the back buffer's.
    if (!viewport || viewport->X + viewport->Width > m_targetWidth || viewport->Y + viewport->Height > m_targetHeight)
        return D3DERR_INVALIDCALL;
    // Recorded before Bind, so the new viewport is kept even when this thread gets no context and
    // the call fails.
    m_viewport = *viewport;
    ++m_uniformInputs;
    if (!Bind())
        return D3DERR_INVALIDCALL;
    ApplyViewport();
    return D3D_OK;
}

HRESULT GlDevice::SetScissorRect(const D3DRECT* rect)
{
    if (!rect || rect->x2 < rect->x1 || rect->y2 < rect->y1)
        return D3DERR_INVALIDCALL;
    const auto cut = [](int32_t value, uint32_t size) { return std::clamp(value, 0, int32_t(size)); };
    // Cut to the target instead of refused: on a 640x480 target {-10, 20, 700, 500} is stored as
    // {0, 20, 640, 480}. No GL call is made here; the change flag marks it for later.
    m_scissorRect = {cut(rect->x1, m_targetWidth), cut(rect->y1, m_targetHeight), cut(rect->x2, m_targetWidth),
                     cut(rect->y2, m_targetHeight)};
    m_drawStateChanges |= GlDrawState::kRenderStatesChanged;
    return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

void GlDevice::SetGammaRamp(uint32_t, uint32_t, const D3DGAMMARAMP* ramp)
{
    if (!ramp)
        return;
    // Kept even when the window can't take it, so GetGammaRamp returns what was last set.
    m_gammaRamp = *ramp;
    // Only a real full-screen window takes a hardware ramp; pixels are never changed.
    const uint32_t windowFlags = SDL_GetWindowFlags(m_window);
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (!m_parameters.Windowed && (windowFlags & SDL_WINDOW_FULLSCREEN) && !offscreen)
        SDL_SetWindowGammaRamp(m_window, m_gammaRamp.red, m_gammaRamp.green, m_gammaRamp.blue);
}

void GlDevice::GetGammaRamp(uint32_t, D3DGAMMARAMP* ramp)
{
    if (ramp)
        *ramp = m_gammaRamp;
}

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    if (state >= kRenderStateCount)
        return D3DERR_INVALIDCALL;
    // Setting the same value again must not raise the counters or flags, so repeated states cost
    // nothing further on.
    if (m_renderStates[state] == value)
        return D3D_OK;
    m_renderStates[state] = value;
    m_drawStateChanges |= GlDrawState::kRenderStatesChanged;
    ++m_uniformInputs;
    ++m_programInputs;
    return D3D_OK;
}

HRESULT GlDevice::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value)
{
    if (state >= kRenderStateCount || !value)
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value)
{
    if (stage >= kStages || type >= kTextureStageStateCount)
        return D3DERR_INVALIDCALL;
    if (m_stageStates[stage][type] == value)
        return D3D_OK;
    m_stageStates[stage][type] = value;
    // Both counters rise because a stage state is treated as an input to the shader program as
    // well as to its uniforms. No draw state flag is set.
    ++m_uniformInputs;
    ++m_programInputs;
    return D3D_OK;
}

HRESULT GlDevice::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value)
{
    if (sampler >= kStages || type >= kSamplerStateCount)
        return D3DERR_INVALIDCALL;
    if (m_samplerStates[sampler][type] == value)
        return D3D_OK;
    m_samplerStates[sampler][type] = value;
    // Sampler states count as GL sampler state alone, so neither the program nor the uniform
    // counter moves.
    m_drawStateChanges |= GlDrawState::kSamplersChanged;
    return D3D_OK;
}

HRESULT GlDevice::SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture)
{
    if (stage >= kStages)
        return D3DERR_INVALIDCALL;
    // Comparing pointers is enough: the slot holds a reference, so a bound texture's address can't
    // be reused by a new one.
    if (m_textures[stage] == texture)
        return D3D_OK;
    Rebind(m_textures[stage], texture);
    m_drawStateChanges |= GlDrawState::kSamplersChanged;
    ++m_programInputs;
    return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride)
{
    if (stream >= kStreams)
        return D3DERR_INVALIDCALL;
    // A null buffer empties the stream, but offset and stride are stored all the same. The
    // frequency set by SetStreamSourceFreq is left alone.
    Rebind(m_streams[stream].buffer, buffer);
    m_streams[stream].offset = offset;
    m_streams[stream].stride = stride;
    return D3D_OK;
}

HRESULT GlDevice::SetStreamSourceFreq(uint32_t stream, uint32_t setting)
{
    if (stream >= kStreams)
        return D3DERR_INVALIDCALL;
    m_streams[stream].frequency = setting;
    return D3D_OK;
}

HRESULT GlDevice::SetFVF(uint32_t fvf)
{
    if (m_fvf == fvf)
        return D3D_OK;
    // The vertex format and the declaration are kept side by side; setting one does not clear the
    // other.
    m_fvf = fvf;
    ++m_programInputs;
    return D3D_OK;
}

HRESULT GlDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    if (m_declaration == declaration)
        return D3D_OK;
    Rebind(m_declaration, declaration);
    ++m_programInputs;
    return D3D_OK;
}

HRESULT GlDevice::SetIndices(IDirect3DIndexBuffer9* indices)
{
    Rebind(m_indices, indices);
    return D3D_OK;
}

HRESULT GlDevice::SetNPatchMode(float segments)
{
    m_nPatchSegments = segments;
    return D3D_OK;
}

namespace {
// The slot of a kept transform, -1 for a state the layer does not keep.
int TransformSlot(D3DTRANSFORMSTATETYPE state)
{
    // View and projection take slots 0 and 1, the eight texture matrices 2 to 9 and world 10.
    // D3DTS_TEXTURE3, for example, gives 2 + 3 = 5. The array in the device has to match this
    // layout.
    if (state == D3DTS_VIEW || state == D3DTS_PROJECTION)
        return int(state) - int(D3DTS_VIEW);
    if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
        return 2 + int(state) - int(D3DTS_TEXTURE0);
    return state == D3DTS_WORLD ? 10 : -1;
}
}  // namespace

HRESULT GlDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    const int slot = TransformSlot(state);
    if (slot < 0 || !matrix)
        return D3DERR_INVALIDCALL;
    // The matrix is copied, so the caller may reuse its own. The counter rises even when the
    // values are the same.
    m_transforms[slot] = *matrix;
    ++m_uniformInputs;
    return D3D_OK;
}

HRESULT GlDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    const int slot = TransformSlot(state);
    if (slot < 0 || !matrix)
        return D3DERR_INVALIDCALL;
    *matrix = m_transforms[slot];
    return D3D_OK;
}

HRESULT GlDevice::SetClipPlane(uint32_t index, const float* plane)
{
    if (index >= kClipPlanes || !plane)
        return D3DERR_INVALIDCALL;
    // Reads four floats, the plane's coefficients, so the pointer must have that many behind it.
    std::copy(plane, plane + 4, m_clipPlanes[index]);
    ++m_uniformInputs;
    return D3D_OK;
}

HRESULT GlDevice::GetClipPlane(uint32_t index, float* plane)
{
    if (index >= kClipPlanes || !plane)
        return D3DERR_INVALIDCALL;
    std::copy(m_clipPlanes[index], m_clipPlanes[index] + 4, plane);
    return D3D_OK;
}

HRESULT GlDevice::CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query)
{
    // The profile speaks first: its set failure code wins, then its list of offered types, and
    // only then what GlQuery supports.
    if (Failed(m_profile.failures.createQuery))
        return m_profile.failures.createQuery;
    if (!m_profile.OffersQuery(type))
        return D3DERR_NOTAVAILABLE;
    // A null pointer is Direct3D's way to ask whether a type is supported, so nothing is created.
    if (!query)
        return GlQuery::Offers(type) ? D3D_OK : D3DERR_NOTAVAILABLE;
    *query = GlQuery::Create(*this, type);
    return *query ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GlDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** buffer)
{
    // The output is nulled before any later failure can return, so a caller that ignores the
    // result finds null and not a stale pointer.
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (Failed(m_profile.failures.createResource))
        return m_profile.failures.createResource;
    D3DVERTEXBUFFER_DESC desc;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    desc.FVF = fvf;
    HRESULT result = D3D_OK;
    *buffer = GlVertexBuffer::Create(*this, desc, m_profile.failures.lock, result);
    return result;
}

HRESULT GlDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // A creation failure set in the profile is returned before the length or format is looked at;
    // those checks are left to GlIndexBuffer::Create.
    if (Failed(m_profile.failures.createResource))
        return m_profile.failures.createResource;
    D3DINDEXBUFFER_DESC desc;
    desc.Format = format;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    HRESULT result = D3D_OK;
    *buffer = GlIndexBuffer::Create(*this, desc, m_profile.failures.lock, result);
    return result;
}

HRESULT GlDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration)
{
    if (!declaration)
        return D3DERR_INVALIDCALL;
    HRESULT result = D3D_OK;
    *declaration = GlVertexDeclaration::Create(elements, result);
    return result;
}

bool GlDevice::Activate()
{
    // Resources need only the context (they don't touch the framebuffer): skip Bind when one of
    // ours is current already.
    const void* current = CurrentContextOfThread();
    // The null test is needed: without a spare context m_contexts[1].context is null and would
    // match a thread that has no context at all.
    return (current && (current == m_contexts[0].context || current == m_contexts[1].context)) || Bind();
}

HRESULT GlDevice::EvictManagedResources()
{
    // GL manages every buffer's memory itself: nothing to evict.
    return D3D_OK;
}

HRESULT GlDevice::ReadBackBuffer(std::vector<uint32_t>& argb, uint32_t& width, uint32_t& height)
{
    if (!Bind())
        return D3DERR_INVALIDCALL;
    width = m_parameters.BackBufferWidth;
    height = m_parameters.BackBufferHeight;
    argb.resize(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Bind may have left another render target bound, so the context's own framebuffer, which
    // holds the back buffer, is selected for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_contexts[ContextIndex()].framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // BGRA bytes in a little-endian word are 0xAARRGGBB; with the upper-left origin row 0 is the top.
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    const bool read = glGetError() == GL_NO_ERROR;
    // Binds the current target's framebuffer again after the read.
    Bind();
    return read ? D3D_OK : D3DERR_INVALIDCALL;
}

// Called on the thread that gives its work away. It does nothing when none of the device's
// contexts is current there.
void GlDevice::HandOver()
{
    void*& current = CurrentContextOfThread();
    const int index = current == m_contexts[0].context ? 0 : current == m_contexts[1].context ? 1 : -1;
    if (index < 0 || !current)
        return;
    // A fence instead of glFinish: the other context waits for it only when it takes the work
    // over, and the thread that keeps drawing waits for nothing.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without the flush the fence could stay in this context's command queue, and the other
    // context would wait for a signal that never comes.
    glFlush();
    {
        std::lock_guard<std::mutex> lock(m_contextLock);
        // The new fence comes after all earlier commands of this context, so it covers the old
        // one's work too and can replace it.
        if (m_handOverFences[index])
            glDeleteSync(static_cast<GLsync>(m_handOverFences[index]));
        m_handOverFences[index] = fence;
        // Cleared after the fence is stored, so a thread that sees false also finds the new fence.
        // Handing over from context 0 clears flag 1, and the next Bind there waits once.
        m_waitedForOther[1 - index].store(false, std::memory_order_release);
    }
    // The device's own thread keeps its context; another thread lets go of it, so that a
    // thread that ends leaves no context current behind.
    if (index == 0)
        return;
    // The thread's claim on the spare slot stays, so its next Bind makes the same context current
    // again.
    MakeCurrent(nullptr, false);
    current = nullptr;
}

}  // namespace d3d9gl
