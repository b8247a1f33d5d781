/*
 * Tracks the device's colour and depth targets and turns Direct3D surfaces into OpenGL
 * framebuffers. The setters describe both surfaces as attachments and store the pair in
 * m_targetKey, for which BindTargetFramebuffer finds or builds a framebuffer. Framebuffers aren't
 * shared between contexts, so each of the two contexts has its own cache and its own list of names
 * waiting for deletion, all under m_framebufferLock. Copies and read-backs use the same caches
 * with colour-only keys. Methods that take a context index need that context to be current on the
 * calling thread.
 */
#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlSurface.h"
#include "platform/d3d9gl/GlTexture.h"
#include "platform/d3d9gl/LayerTexture.h"

#include <epoxy/gl.h>

namespace d3d9gl {

namespace {

// Decides the attachment point: D24S8 goes to the combined depth-stencil point, a format not
// listed here to the depth point alone.
bool StencilFormat(D3DFORMAT format)
{
    return format == D3DFMT_D24S8 || format == D3DFMT_D15S1 || format == D3DFMT_D24X4S4;
}

// Also fills the description, which callers may read only after a true result; a null surface
// leaves it unset.
bool SurfaceUsage(IDirect3DSurface9* surface, uint32_t usage, D3DSURFACE_DESC& desc)
{
    return surface && surface->GetDesc(&desc) == D3D_OK && (desc.Usage & usage);
}

// Works on the framebuffer by name, so the current binding stays as it is. A layer of 0 or more
// picks one image, such as a cube face; -1 attaches the level of a plain texture.
void Attach(GLuint framebuffer, GLenum point, const auto& attachment)
{
    if (attachment.renderbuffer)
        glNamedFramebufferRenderbuffer(framebuffer, point, GL_RENDERBUFFER, attachment.name);
    else if (attachment.layer >= 0)
        glNamedFramebufferTextureLayer(framebuffer, point, attachment.name, GLint(attachment.level),
                                       attachment.layer);
    else
        glNamedFramebufferTexture(framebuffer, point, attachment.name, GLint(attachment.level));
}

}  // namespace

// The new reference comes first: if the slot holds the last reference to the same surface,
// releasing first would destroy it.
void GlDevice::Hold(IDirect3DSurface9*& slot, IDirect3DSurface9* surface)
{
    if (surface)
        surface->AddRef();
    if (slot)
        slot->Release();
    slot = surface;
}

// Gives 0 or 1 for the device's own contexts and -1 for a thread with none or a foreign one. The
// null test keeps a thread without a context from matching an entry whose context is null.
int GlDevice::ContextIndex() const
{
    const void* current = CurrentContextOfThread();
    return current && current == m_contexts[0].context ? 0 : current && current == m_contexts[1].context ? 1 : -1;
}

// Fills the attachment and tells whether the surface fits the role asked for. No surface is fine
// for depth, where the name stays 0 and CachedFramebuffer attaches nothing, but not for colour.
// The attachment may be partly filled when the result is false.
bool GlDevice::DescribeAttachment(IDirect3DSurface9* surface, bool depth, Attachment& attachment) const
{
    attachment = {};
    if (!surface)
        return depth;
    // The device's own two surfaces are known by pointer and fit one role each.
    if (surface == m_backBuffer) {
        attachment.name = m_colorTexture;
        return !depth;
    }
    if (surface == m_depthSurface) {
        attachment.name = m_depthStencil;
        attachment.renderbuffer = attachment.stencil = true;
        return depth;
    }
    if (auto* own = dynamic_cast<GlDepthSurface*>(surface)) {
        D3DSURFACE_DESC desc;
        own->GetDesc(&desc);
        attachment.name = own->Name();
        attachment.renderbuffer = true;
        attachment.stencil = StencilFormat(desc.Format);
        return depth;
    }
    TextureStorage* storage = nullptr;
    uint32_t face = 0, level = 0;
    // A storage without an OpenGL name, that is name 0, can't be attached.
    if (!SurfaceImage(surface, storage, face, level) || !(attachment.name = GlStorageName(*storage)))
        return false;
    const TextureShape& shape = storage->Shape();
    if (shape.type == D3DRTYPE_VOLUMETEXTURE)
        return false;
    attachment.level = level;
    // Face 2 of a cube texture at level 1 becomes layer 2, level 1; a plain texture gets layer -1.
    attachment.layer = shape.type == D3DRTYPE_CUBETEXTURE ? int(face) : -1;
    attachment.stencil = StencilFormat(shape.format);
    return depth ? (shape.usage & D3DUSAGE_DEPTHSTENCIL) != 0 : (shape.usage & D3DUSAGE_RENDERTARGET) != 0;
}

// Finds the framebuffer for a key or builds it. The lock is held from lookup to insertion, so
// ForgetAttachment can't change the cache in between.
unsigned GlDevice::CachedFramebuffer(int context, const FramebufferKey& key)
{
    std::lock_guard<std::mutex> lock(m_framebufferLock);
    // Names left by ForgetAttachment from another context are deleted here, where their own
    // context is current.
    std::vector<unsigned>& dead = m_deadFramebuffers[context];
    if (!dead.empty()) {
        glDeleteFramebuffers(GLsizei(dead.size()), dead.data());
        dead.clear();
    }
    auto found = m_framebuffers[context].find(key);
    if (found != m_framebuffers[context].end())
        return found->second;
    GLuint framebuffer = 0;
    glCreateFramebuffers(1, &framebuffer);
    Attach(framebuffer, GL_COLOR_ATTACHMENT0, key.color);
    if (key.depth.name)
        Attach(framebuffer, key.depth.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, key.depth);
    m_framebuffers[context].emplace(key, framebuffer);
    return framebuffer;
}

// With the default targets nothing is bound here and m_targetKey isn't read, so it may be out of
// date then.
void GlDevice::BindTargetFramebuffer(int context)
{
    if (!m_defaultTargets)
        glBindFramebuffer(GL_FRAMEBUFFER, CachedFramebuffer(context, m_targetKey));
}

// Must run when a texture or renderbuffer goes away: OpenGL may give its name to a new image, and
// an old key would then match a framebuffer made for the former one. Textures and renderbuffers
// are numbered separately, so texture 7 and renderbuffer 7 can both exist and the kind is compared
// too.
void GlDevice::ForgetAttachment(unsigned name, bool renderbuffer)
{
    const int current = ContextIndex();
    std::lock_guard<std::mutex> lock(m_framebufferLock);
    for (int context = 0; context < 2; ++context) {
        auto& cache = m_framebuffers[context];
        for (auto entry = cache.begin(); entry != cache.end();) {
            const bool holds = (entry->first.color.name == name && entry->first.color.renderbuffer == renderbuffer) ||
                               (entry->first.depth.name == name && entry->first.depth.renderbuffer == renderbuffer);
            if (!holds) {
                ++entry;
                continue;
            }
            // A framebuffer belongs to one context: another context's goes at its next bind.
            if (context == current)
                glDeleteFramebuffers(1, &entry->second);
            else
                m_deadFramebuffers[context].push_back(entry->second);
            // Erasing yields the next entry, which is why the loop header has no step of its own.
            entry = cache.erase(entry);
        }
    }
}

// Deletes the live framebuffers and the waiting ones, so the context must still exist and be
// current.
void GlDevice::ReleaseFramebuffers(int context)
{
    std::lock_guard<std::mutex> lock(m_framebufferLock);
    for (const auto& entry : m_framebuffers[context])
        glDeleteFramebuffers(1, &entry.second);
    m_framebuffers[context].clear();
    if (!m_deadFramebuffers[context].empty())
        glDeleteFramebuffers(GLsizei(m_deadFramebuffers[context].size()), m_deadFramebuffers[context].data());
    m_deadFramebuffers[context].clear();
}

// Only records the default state. The caller must follow with Bind and ApplyViewport, as Reset
// does, to bring it to OpenGL.
void GlDevice::ResetTargets()
{
    Hold(m_renderTarget, m_backBuffer);
    Hold(m_depthTarget, m_parameters.EnableAutoDepthStencil ? m_depthSurface : nullptr);
    m_defaultTargets = true;
    m_targetWidth = m_parameters.BackBufferWidth;
    m_targetHeight = m_parameters.BackBufferHeight;
    m_viewport = {0, 0, m_targetWidth, m_targetHeight, 0.0f, 1.0f};
    m_scissorRect = {0, 0, int32_t(m_targetWidth), int32_t(m_targetHeight)};
    m_drawStateChanges |= GlDrawState::kRenderStatesChanged;
    ++m_uniformInputs;
}

// The caller receives a reference of its own and must release it. There is one target, so any
// index but 0 is not found.
HRESULT GlDevice::GetRenderTarget(uint32_t index, IDirect3DSurface9** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (index != 0)
        return D3DERR_NOTFOUND;
    if (!m_renderTarget)
        return D3DERR_INVALIDCALL;
    m_renderTarget->AddRef();
    *surface = m_renderTarget;
    return D3D_OK;
}

// With no depth target the output is null and the result is D3DERR_NOTFOUND.
HRESULT GlDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = m_depthTarget;
    if (!m_depthTarget)
        return D3DERR_NOTFOUND;
    m_depthTarget->AddRef();
    return D3D_OK;
}

// The surface is checked before any state changes, so a refused one leaves the old target in
// place.
HRESULT GlDevice::SetRenderTarget(uint32_t index, IDirect3DSurface9* surface)
{
    D3DSURFACE_DESC desc;
    Attachment color;
    if (index != 0 || !SurfaceUsage(surface, D3DUSAGE_RENDERTARGET, desc) || !DescribeAttachment(surface, false, color))
        return D3DERR_INVALIDCALL;
    // The key covers both attachments, so the depth target that stays is described again.
    Attachment depth;
    DescribeAttachment(m_depthTarget, true, depth);
    Hold(m_renderTarget, surface);
    m_targetKey = {color, depth};
    // Both targets must be the device's own. The back buffer with an application's depth surface
    // goes through a cached framebuffer.
    m_defaultTargets = surface == m_backBuffer && m_depthTarget == m_depthSurface;
    m_targetWidth = desc.Width;
    m_targetHeight = desc.Height;
    // As in Direct3D, the viewport and the scissor rectangle become the whole new target.
    m_viewport = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
    m_scissorRect = {0, 0, int32_t(desc.Width), int32_t(desc.Height)};
    m_drawStateChanges |= GlDrawState::kRenderStatesChanged;
    ++m_uniformInputs;
    if (!Bind())
        return D3DERR_INVALIDCALL;
    ApplyViewport();
    return D3D_OK;
}

// Null is valid and detaches depth. Viewport and scissor stay, as they follow the colour target's
// size.
HRESULT GlDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    D3DSURFACE_DESC desc;
    Attachment depth;
    if (surface && (!SurfaceUsage(surface, D3DUSAGE_DEPTHSTENCIL, desc) || !DescribeAttachment(surface, true, depth)))
        return D3DERR_INVALIDCALL;
    Attachment color;
    DescribeAttachment(m_renderTarget, false, color);
    Hold(m_depthTarget, surface);
    m_targetKey = {color, depth};
    m_defaultTargets = m_renderTarget == m_backBuffer && surface == m_depthSurface;
    return Bind() ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GlDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multiSample, uint32_t, BOOL, IDirect3DSurface9** surface,
                                            void* sharedHandle)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (sharedHandle || multiSample != D3DMULTISAMPLE_NONE || width == 0 || height == 0 ||
        width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    // Comes after the argument checks above, so those bad arguments still give D3DERR_INVALIDCALL
    // when a failure is set in the profile.
    if (Failed(m_profile.failures.createResource))
        return m_profile.failures.createResource;
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_DEPTHSTENCIL;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.Width = width;
    desc.Height = height;
    const PixelFormat* layout = FindPixelFormat(format);
    if (!layout || !layout->depth)
        return D3DERR_INVALIDCALL;
    *surface = GlDepthSurface::Create(*this, desc);
    return *surface ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

// Copies between two different colour targets, scaling if the rectangles differ in size. Depth
// surfaces, a surface onto itself and filters beyond linear are refused.
HRESULT GlDevice::StretchRect(IDirect3DSurface9* source, const D3DRECT* sourceRect, IDirect3DSurface9* dest,
                              const D3DRECT* destRect, uint32_t filter)
{
    D3DSURFACE_DESC from, to;
    Attachment read, draw;
    if (!SurfaceUsage(source, D3DUSAGE_RENDERTARGET, from) || !SurfaceUsage(dest, D3DUSAGE_RENDERTARGET, to) ||
        source == dest || !DescribeAttachment(source, false, read) || !DescribeAttachment(dest, false, draw) ||
        filter > D3DTEXF_LINEAR)
        return D3DERR_INVALIDCALL;
    const D3DRECT wholeSource = {0, 0, int32_t(from.Width), int32_t(from.Height)};
    const D3DRECT wholeDest = {0, 0, int32_t(to.Width), int32_t(to.Height)};
    const D3DRECT& s = sourceRect ? *sourceRect : wholeSource;
    const D3DRECT& d = destRect ? *destRect : wholeDest;
    // The right and bottom edges are exclusive. On a 640 x 480 surface {0, 0, 640, 480} passes,
    // {0, 0, 641, 480} reaches outside, and {10, 10, 10, 20} is empty; both of the latter fail, as
    // do mirrored rectangles.
    const auto inside = [](const D3DRECT& rect, const D3DRECT& whole) {
        return rect.x1 >= 0 && rect.y1 >= 0 && rect.x2 <= whole.x2 && rect.y2 <= whole.y2 && rect.x1 < rect.x2 &&
               rect.y1 < rect.y2;
    };
    if (!inside(s, wholeSource) || !inside(d, wholeDest) || !Bind())
        return D3DERR_INVALIDCALL;
    const int context = ContextIndex();
    const GLuint readFramebuffer = CachedFramebuffer(context, {read, {}});
    const GLuint drawFramebuffer = CachedFramebuffer(context, {draw, {}});
    // A blit honours the scissor box; both images keep row 0 at the top, so nothing flips.
    glDisable(GL_SCISSOR_TEST);
    // The scissor test was switched off directly, so the remembered draw state no longer matches
    // OpenGL and must be set afresh by later draws.
    m_drawState.Forget();
    glBlitNamedFramebuffer(readFramebuffer, drawFramebuffer, s.x1, s.y1, s.x2, s.y2, d.x1, d.y1, d.x2, d.y2,
                           GL_COLOR_BUFFER_BIT, filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

// Reads a whole colour target into the caller's buffer, which must already hold pitch times height
// bytes: 1024 x 256 rows need 262144. It is never resized here.
bool GlDevice::ReadSurface(IDirect3DSurface9* surface, std::vector<uint8_t>& bytes, uint32_t pitch)
{
    D3DSURFACE_DESC desc;
    Attachment color;
    if (!SurfaceUsage(surface, D3DUSAGE_RENDERTARGET, desc) || !DescribeAttachment(surface, false, color) || !Bind())
        return false;
    const GlFormat* format = FindGlFormat(desc.Format);
    const PixelFormat* layout = FindPixelFormat(desc.Format);
    if (!format || !format->dataFormat || !layout || bytes.size() < size_t(pitch) * desc.Height)
        return false;
    // Clears errors left by earlier calls, so the check after the read speaks for this read alone.
    while (glGetError() != GL_NO_ERROR)
        continue;
    const int context = ContextIndex();
    const GLuint framebuffer = surface == m_backBuffer ? m_contexts[context].framebuffer
                                                       : CachedFramebuffer(context, {color, {}});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts the row length in pixels, so a pitch of 1088 bytes at 4 bytes a pixel gives
    // 272. With the alignment at 1 no padding is added to that.
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(pitch / layout->bytes));
    glReadPixels(0, 0, GLsizei(desc.Width), GLsizei(desc.Height), format->dataFormat, format->dataType, bytes.data());
    // Puts the pack settings back to OpenGL's defaults, so other reads don't inherit this pitch.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Taken before Bind, whose own OpenGL calls must not affect the result.
    const bool read = glGetError() == GL_NO_ERROR;
    // The read framebuffer was changed above; this binds the device's targets again.
    Bind();
    return read;
}

}  // namespace d3d9gl
