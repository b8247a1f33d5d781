// Direct3D render and sampler states turned into GL calls at the draw, group by group.
#include "platform/d3d9gl/GlDrawState.h"

#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlTexture.h"
#include "platform/d3d9gl/LayerTexture.h"
#include "platform/d3d9gl/PixelFormat.h"
#include "platform/d3d9gl/StateValue.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <iterator>

namespace d3d9gl {

namespace {

// D3DCMP_NEVER..ALWAYS are GL_NEVER..GL_ALWAYS in the same order; anything else passes.
GLenum CompareOf(uint32_t function)
{
    // D3DCMP_LESSEQUAL is 4, so it becomes GL_NEVER + 4 - 1, which is GL_LEQUAL.
    return function >= D3DCMP_NEVER && function <= D3DCMP_ALWAYS ? GLenum(GL_NEVER + function - D3DCMP_NEVER)
                                                                  : GLenum(GL_ALWAYS);
}

// Indexed by D3DSTENCILOP (1..8).
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
// Entry 0 and values past the table both give GL_KEEP, so an unset or unknown operation leaves the
// stencil buffer alone.
GLenum StencilOpOf(uint32_t op) { return op < std::size(kStencilOps) ? kStencilOps[op] : GLenum(GL_KEEP); }

// Indexed by D3DBLEND (1..15); 12 and 13 (both-alpha) are resolved before the lookup.
constexpr GLenum kBlendFactors[] = {
    GL_ONE,           GL_ZERO,           GL_ONE,           GL_SRC_COLOR,        GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR,
};
constexpr uint32_t kBothSourceAlpha = 12, kBothInverseSourceAlpha = 13;
GLenum BlendFactorOf(uint32_t blend) { return blend < std::size(kBlendFactors) ? kBlendFactors[blend] : GLenum(GL_ONE); }

// The GL factors of a source/destination pair; the both-alpha values set the pair themselves.
void FactorsOf(uint32_t source, uint32_t destination, GLenum& glSource, GLenum& glDestination)
{
    // Only the source value is tested. Source 12 gives GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA
    // whatever the destination says, while a 12 in the destination alone goes through the table
    // and gives GL_SRC_ALPHA.
    if (source == kBothSourceAlpha || source == kBothInverseSourceAlpha) {
        const bool inverse = source == kBothInverseSourceAlpha;
        glSource = inverse ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
        glDestination = inverse ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
        return;
    }
    glSource = BlendFactorOf(source);
    glDestination = BlendFactorOf(destination);
}

// Indexed by D3DBLENDOP (1..5).
constexpr GLenum kBlendOps[] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
GLenum BlendOpOf(uint32_t op) { return op < std::size(kBlendOps) ? kBlendOps[op] : GLenum(GL_FUNC_ADD); }

void Enable(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

using Source = GlDrawState::Source;

void ApplyDepth(const uint32_t* rs, const Source&)
{
    Enable(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != 0);
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    glDepthFunc(CompareOf(rs[D3DRS_ZFUNC]));
}

void ApplyBlend(const uint32_t* rs, const Source&)
{
    Enable(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
    // Without separate alpha blending, the alpha channel takes both the factors and the operation
    // of the colour channels, and the stored alpha states are ignored.
    const bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    GLenum source = GL_ONE, destination = GL_ZERO, alphaSource = GL_ONE, alphaDestination = GL_ZERO;
    FactorsOf(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], source, destination);
    if (separate)
        FactorsOf(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], alphaSource, alphaDestination);
    else
        alphaSource = source, alphaDestination = destination;
    glBlendFuncSeparate(source, destination, alphaSource, alphaDestination);
    glBlendEquationSeparate(BlendOpOf(rs[D3DRS_BLENDOP]),
                            BlendOpOf(rs[separate ? D3DRS_BLENDOPALPHA : D3DRS_BLENDOP]));
    // The constant colour is set even when no factor uses it. BLENDFACTOR belongs to this group,
    // so a change of it alone runs the whole function again.
    float factor[4];
    ColorOf(rs[D3DRS_BLENDFACTOR], factor);
    glBlendColor(factor[0], factor[1], factor[2], factor[3]);
}

// GL's front faces are Direct3D's clockwise ones (glFrontFace at the context's first draw):
// CULL_CW culls GL's front, CULL_CCW its back.
void ApplyCull(const uint32_t* rs, const Source&)
{
    const uint32_t mode = rs[D3DRS_CULLMODE];
    Enable(GL_CULL_FACE, mode == D3DCULL_CW || mode == D3DCULL_CCW);
    // With culling off this still sets GL_BACK, which has no effect until GL_CULL_FACE is enabled.
    glCullFace(mode == D3DCULL_CW ? GL_FRONT : GL_BACK);
}

void ApplyFill(const uint32_t* rs, const Source&)
{
    const uint32_t mode = rs[D3DRS_FILLMODE];
    glPolygonMode(GL_FRONT_AND_BACK, mode == D3DFILL_POINT ? GL_POINT : mode == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
}

void ApplyShade(const uint32_t* rs, const Source&)
{
    glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
}

// Direct3D's bias is in depth units (0..1), GL's in steps of the depth buffer's resolution.
void ApplyDepthBias(const uint32_t* rs, const Source& source)
{
    // Both states hold the bits of a float in a uint32_t, so they are reinterpreted, not
    // converted.
    const float bias = FloatOf(rs[D3DRS_DEPTHBIAS]), slope = FloatOf(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    // A NaN or infinite value in either state turns the offset off altogether, so it never reaches
    // glPolygonOffset.
    const bool on = (bias != 0 || slope != 0) && std::isfinite(bias) && std::isfinite(slope);
    for (GLenum capability : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT})
        Enable(capability, on);
    // A bias of 0.0001 becomes about 1678 steps with 24 depth bits (0.0001 * 2^24) and about 6.6
    // with 16. A depthBits of 0 counts as 24.
    if (on)
        glPolygonOffset(slope, bias * std::ldexp(1.0f, int(source.depthBits ? source.depthBits : 24)));
}

void ApplyStencil(const uint32_t* rs, const Source&)
{
    Enable(GL_STENCIL_TEST, rs[D3DRS_STENCILENABLE] != 0);
    // The reference is cut to 8 bits. It and the read mask are shared by both faces; only the
    // function and the operations can differ between them.
    const GLint reference = GLint(rs[D3DRS_STENCILREF] & 0xFF);
    const GLuint mask = rs[D3DRS_STENCILMASK];
    // GL_FRONT means clockwise faces here, because Apply sets glFrontFace(GL_CW). The plain
    // stencil states therefore belong to the front and the CCW ones to the back.
    glStencilFuncSeparate(GL_FRONT, CompareOf(rs[D3DRS_STENCILFUNC]), reference, mask);
    glStencilOpSeparate(GL_FRONT, StencilOpOf(rs[D3DRS_STENCILFAIL]), StencilOpOf(rs[D3DRS_STENCILZFAIL]),
                        StencilOpOf(rs[D3DRS_STENCILPASS]));
    // Counter-clockwise faces take their own states only in two-sided mode.
    const bool twoSided = rs[D3DRS_TWOSIDEDSTENCILMODE] != 0;
    glStencilFuncSeparate(GL_BACK, CompareOf(rs[twoSided ? D3DRS_CCW_STENCILFUNC : D3DRS_STENCILFUNC]), reference,
                          mask);
    glStencilOpSeparate(GL_BACK, StencilOpOf(rs[twoSided ? D3DRS_CCW_STENCILFAIL : D3DRS_STENCILFAIL]),
                        StencilOpOf(rs[twoSided ? D3DRS_CCW_STENCILZFAIL : D3DRS_STENCILZFAIL]),
                        StencilOpOf(rs[twoSided ? D3DRS_CCW_STENCILPASS : D3DRS_STENCILPASS]));
    // glStencilMask sets the write mask of both faces at once, which fits Direct3D's single write
    // mask. It also limits glClear on the stencil buffer.
    glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
}

void ApplyColorMask(const uint32_t* rs, const Source&)
{
    // Bits 1, 2, 4 and 8 are red, green, blue and alpha: 0xF writes everything, 7 leaves the
    // target's alpha as it is.
    const uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
}

// The rectangle itself is compared apart (ApplyScissorRect).
void ApplyScissor(const uint32_t* rs, const Source&)
{
    Enable(GL_SCISSOR_TEST, rs[D3DRS_SCISSORTESTENABLE] != 0);
}

void ApplyMultisample(const uint32_t* rs, const Source& source)
{
    // Without a multisampled back buffer none of this is touched, and the two states are still
    // recorded as applied by ApplyGroups.
    if (!source.multisampled)
        return;
    Enable(GL_MULTISAMPLE, rs[D3DRS_MULTISAMPLEANTIALIAS] != 0);
    // A mask of all ones excludes no sample, so the test is enabled only for other values. Word 0
    // of GL's mask covers samples 0 to 31.
    Enable(GL_SAMPLE_MASK, rs[D3DRS_MULTISAMPLEMASK] != 0xFFFFFFFFu);
    glSampleMaski(0, rs[D3DRS_MULTISAMPLEMASK]);
}

// One apply function with the render states it reads. Each state that the function reads must be
// listed, or a change of it alone goes unnoticed in ApplyGroups. The array is sized for the
// stencil group, the longest one; count says how many entries are in use.
struct StateGroup {
    void (*apply)(const uint32_t*, const Source&);
    D3DRENDERSTATETYPE states[13];
    int count;
};

// The groups share no state. That matters because ApplyGroups records a state as applied while it
// walks a group, so a second group listing the same state would no longer see the change.
const StateGroup kGroups[] = {
    {ApplyDepth, {D3DRS_ZENABLE, D3DRS_ZWRITEENABLE, D3DRS_ZFUNC}, 3},
    {ApplyBlend,
     {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_BLENDOP, D3DRS_SEPARATEALPHABLENDENABLE,
      D3DRS_SRCBLENDALPHA, D3DRS_DESTBLENDALPHA, D3DRS_BLENDOPALPHA, D3DRS_BLENDFACTOR},
     9},
    {ApplyCull, {D3DRS_CULLMODE}, 1},
    {ApplyFill, {D3DRS_FILLMODE}, 1},
    {ApplyShade, {D3DRS_SHADEMODE}, 1},
    {ApplyDepthBias, {D3DRS_DEPTHBIAS, D3DRS_SLOPESCALEDEPTHBIAS}, 2},
    {ApplyStencil,
     {D3DRS_STENCILENABLE, D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL, D3DRS_STENCILPASS, D3DRS_STENCILFUNC,
      D3DRS_STENCILREF, D3DRS_STENCILMASK, D3DRS_STENCILWRITEMASK, D3DRS_TWOSIDEDSTENCILMODE, D3DRS_CCW_STENCILFAIL,
      D3DRS_CCW_STENCILZFAIL, D3DRS_CCW_STENCILPASS, D3DRS_CCW_STENCILFUNC},
     13},
    {ApplyColorMask, {D3DRS_COLORWRITEENABLE}, 1},
    {ApplyScissor, {D3DRS_SCISSORTESTENABLE}, 1},
    {ApplyMultisample, {D3DRS_MULTISAMPLEANTIALIAS, D3DRS_MULTISAMPLEMASK}, 2},
};

// A render state and its initial value; states that are floats in Direct3D are given as their
// bits, such as 0x3F800000 for 1.0.
struct StateDefault {
    D3DRENDERSTATETYPE state;
    uint32_t value;
};

// Direct3D 9's initial values of the states that don't start at 0 (ZENABLE follows the depth
// buffer).
const StateDefault kRenderDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_FOGEND, 0x3F800000},
    {D3DRS_FOGDENSITY, 0x3F800000},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_DIFFUSEMATERIALSOURCE, 1},
    {D3DRS_SPECULARMATERIALSOURCE, 2},
    {D3DRS_POINTSIZE, 0x3F800000},
    {D3DRS_POINTSIZE_MIN, 0x3F800000},
    {D3DRS_POINTSCALE_A, 0x3F800000},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_POINTSIZE_MAX, 0x42800000},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, 3},
    {D3DRS_NORMALDEGREE, 1},
    {D3DRS_MINTESSELLATIONLEVEL, 0x3F800000},
    {D3DRS_MAXTESSELLATIONLEVEL, 0x3F800000},
    {D3DRS_ADAPTIVETESS_W, 0x3F800000},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, 0xF},
    {D3DRS_COLORWRITEENABLE2, 0xF},
    {D3DRS_COLORWRITEENABLE3, 0xF},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

// Indexed by D3DTADDRESS (1..5).
constexpr GLenum kAddressModes[] = {GL_REPEAT,          GL_REPEAT,       GL_MIRRORED_REPEAT,
                                    GL_CLAMP_TO_EDGE,   GL_CLAMP_TO_BORDER, GL_MIRROR_CLAMP_TO_EDGE};
// Mode 0 and modes past the table fall back to GL_REPEAT, the same as D3DTADDRESS_WRAP.
GLenum AddressOf(uint32_t mode) { return mode < std::size(kAddressModes) ? kAddressModes[mode] : GLenum(GL_REPEAT); }

// GL's minifying filter from Direct3D's minifying and mip filters (NONE: the top level only).
GLenum MinFilterOf(uint32_t minFilter, uint32_t mipFilter)
{
    // Anisotropic counts as linear here, because GL takes the degree of anisotropy as a sampler
    // parameter of its own, set in ApplySamplers.
    const bool linear = minFilter == D3DTEXF_LINEAR || minFilter == D3DTEXF_ANISOTROPIC;
    if (mipFilter == D3DTEXF_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == D3DTEXF_POINT)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    // Mip filters other than NONE and POINT blend two levels. A linear minifying filter with a
    // POINT mip filter gives GL_LINEAR_MIPMAP_NEAREST instead: smooth within the one nearest
    // level.
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

bool IsDepthTexture(IDirect3DBaseTexture9* texture)
{
    // An empty stage, or a texture without storage, counts as a colour texture.
    const TextureStorage* storage = texture ? StorageOf(texture) : nullptr;
    return storage && storage->Format().depth;
}

}  // namespace

void GlDrawState::SetDefaults(uint32_t* renderStates, uint32_t (*samplerStates)[kSamplerStateCount], bool depthBuffer)
{
    // Only the listed entries are written. States that start at 0 are not touched, so the caller
    // has to pass zeroed arrays for a complete set of defaults; the same holds for the sampler
    // rows below.
    for (const StateDefault& entry : kRenderDefaults)
        renderStates[entry.state] = entry.value;
    renderStates[D3DRS_ZENABLE] = depthBuffer ? 1 : 0;
    for (int stage = 0; stage < kStages; ++stage) {
        uint32_t* states = samplerStates[stage];
        states[D3DSAMP_ADDRESSU] = states[D3DSAMP_ADDRESSV] = states[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        states[D3DSAMP_MAGFILTER] = states[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        states[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        states[D3DSAMP_MAXANISOTROPY] = 1;
    }
}

void GlDrawState::Apply(const Source& source, const void* context)
{
    // Forget and Release set m_context to null, so the next Apply with a current context takes the
    // full path, just as after a switch to another context.
    const bool all = context != m_context;
    if (all) {
        m_context = context;
        // Direct3D's conventions, fixed for the context: faces clockwise on the screen (row 0 at
        // the top, as the upper-left clip origin draws) are front faces, the first vertex gives
        // flat values.
        glFrontFace(GL_CW);
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    }
    // The flags only say that a state was set, perhaps to the value it had; the functions called
    // here compare the values before they touch GL.
    if (all || (source.changes & kRenderStatesChanged)) {
        ApplyGroups(source, all);
        ApplyScissorRect(source, all);
    }
    if (all || (source.changes & kSamplersChanged))
        ApplySamplers(source, all);
    // Runs at each draw, since neither change flag covers the viewport's size. The call costs two
    // comparisons when nothing moved.
    ApplyPixelCentre(source, all);
}

// Half a pixel right and down (x grows to the right, clip-space y upwards). Down is short of the
// half by 1/256 pixel: with the upper-left origin GL's rule for samples on an edge keeps the
// bottom edge where Direct3D keeps the top one, and the shortfall moves those samples inside.
std::string PixelCentreBlockSource()
{
    // Yields "layout(std140, binding = 15) uniform d3d_PixelCentre ...". The layout must agree
    // with ApplyPixelCentre, which fills one vec4 of 16 bytes and binds it at the same number.
    return "layout(std140, binding = " + std::to_string(kPixelCentreBinding) +
           ") uniform d3d_PixelCentre { vec4 d3d_pixelCentre; };\n";
}

void GlDrawState::ApplyPixelCentre(const Source& source, bool all)
{
    // Made at the first draw, when a context is sure to be current. The storage is immutable in
    // size, and GL_DYNAMIC_STORAGE_BIT is what permits the glNamedBufferSubData below.
    if (!m_pixelCentreBuffer) {
        glCreateBuffers(1, &m_pixelCentreBuffer);
        glNamedBufferStorage(m_pixelCentreBuffer, 4 * sizeof(float), nullptr, GL_DYNAMIC_STORAGE_BIT);
        m_pixelCentreSize[0] = m_pixelCentreSize[1] = 0;
    }
    if (source.viewportWidth != m_pixelCentreSize[0] || source.viewportHeight != m_pixelCentreSize[1]) {
        m_pixelCentreSize[0] = source.viewportWidth;
        m_pixelCentreSize[1] = source.viewportHeight;
        // Clip space is 2 units wide, so half a pixel is 1 / width: 640 pixels give 0.0015625. For
        // 480 rows the y offset is -0.9921875 / 480, about -0.002067, which is 127/256 of a pixel.
        // An empty viewport gives 0 in place of a division by zero.
        const float offset[4] = {source.viewportWidth ? 1.0f / float(source.viewportWidth) : 0.0f,
                                 source.viewportHeight ? -(1.0f - 2.0f / 256.0f) / float(source.viewportHeight) : 0.0f,
                                 0, 0};
        glNamedBufferSubData(m_pixelCentreBuffer, 0, sizeof offset, offset);
    }
    // The binding point belongs to the context while the contents belong to the buffer, so a
    // context switch needs only the bind and a new viewport size only the upload.
    if (all)
        glBindBufferBase(GL_UNIFORM_BUFFER, kPixelCentreBinding, m_pixelCentreBuffer);
}

void GlDrawState::ApplyGroups(const Source& source, bool all)
{
    // Only render states are compared here. The other inputs, depthBits and multisampled, reach GL
    // when their group runs because of a state or a full apply.
    const uint32_t* rs = source.renderStates;
    for (const StateGroup& group : kGroups) {
        bool changed = all;
        // The loop goes on after the first difference because m_applied has to take each value of
        // the group. Stopping early would leave old values behind and cause a needless apply at
        // the next draw.
        for (int i = 0; i < group.count; ++i) {
            const D3DRENDERSTATETYPE state = group.states[i];
            changed |= m_applied[state] != rs[state];
            m_applied[state] = rs[state];
        }
        if (changed)
            group.apply(rs, source);
    }
}

void GlDrawState::ApplyScissorRect(const Source& source, bool all)
{
    const D3DRECT& rect = source.scissor;
    const D3DRECT& applied = m_appliedScissor;
    // After a context switch or Forget the recorded rectangle says nothing about GL's, so a full
    // apply skips the comparison.
    if (!all && rect.x1 == applied.x1 && rect.y1 == applied.y1 && rect.x2 == applied.x2 && rect.y2 == applied.y2)
        return;
    m_appliedScissor = rect;
    // The right and bottom edges are exclusive: a rectangle from (10, 20) to (110, 70) becomes
    // origin (10, 20) and size 100 x 50. It is set even while the scissor test is off, so that
    // enabling the test later needs no second look.
    glScissor(rect.x1, rect.y1, rect.x2 - rect.x1, rect.y2 - rect.y1);
}

void GlDrawState::ApplySamplers(const Source& source, bool all)
{
    // The samplers are created together, so the first name stands for all of them; Release sets it
    // back to 0.
    if (!m_samplers[0])
        glCreateSamplers(kStages, m_samplers);
    // Sampler objects keep their parameters when the context changes; only their binding to the
    // units is lost. This is why a full apply does not clear m_samplerKnown.
    if (all)
        glBindSamplers(0, kStages, m_samplers);
    GLuint names[kStages];
    for (int stage = 0; stage < kStages; ++stage) {
        IDirect3DBaseTexture9* texture = source.textures[stage];
        // Names are collected for each stage, before the early continue, because the
        // glBindTextures at the end replaces all units in one call. A name of 0 empties the unit.
        names[stage] = texture ? GlTextureName(texture) : 0;
        const uint32_t* states = source.samplerStates[stage];
        Sampler& applied = m_samplerApplied[stage];
        const bool depth = IsDepthTexture(texture);
        // Whether the texture is a depth texture is part of the comparison: swapping a colour
        // texture for a depth one under equal sampler states still has to switch the compare mode.
        if (m_samplerKnown[stage] && applied.depth == depth &&
            std::memcmp(applied.states, states, sizeof applied.states) == 0)
            continue;
        m_samplerKnown[stage] = true;
        std::memcpy(applied.states, states, sizeof applied.states);
        applied.depth = depth;
        const GLuint sampler = m_samplers[stage];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(AddressOf(states[D3DSAMP_ADDRESSU])));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(AddressOf(states[D3DSAMP_ADDRESSV])));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GLint(AddressOf(states[D3DSAMP_ADDRESSW])));
        float border[4];
        ColorOf(states[D3DSAMP_BORDERCOLOR], border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        const uint32_t magFilter = states[D3DSAMP_MAGFILTER];
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            magFilter == D3DTEXF_LINEAR || magFilter == D3DTEXF_ANISOTROPIC ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            GLint(MinFilterOf(states[D3DSAMP_MINFILTER], states[D3DSAMP_MIPFILTER])));
        // Either filter being anisotropic is enough. A MAXANISOTROPY of 8 with linear filters
        // gives 1.0, with an anisotropic one 8.0; values of 0 and 1 both give 1.0, the least that
        // GL accepts.
        const bool anisotropic = states[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC ||
                                 magFilter == D3DTEXF_ANISOTROPIC;
        const uint32_t maxAnisotropy = states[D3DSAMP_MAXANISOTROPY];
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY,
                            anisotropic && maxAnisotropy > 1 ? float(maxAnisotropy) : 1.0f);
        // The state holds a float's bits: 0xBF000000 is a bias of -0.5. A NaN or infinity becomes
        // 0.
        const float bias = FloatOf(states[D3DSAMP_MIPMAPLODBIAS]);
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, std::isfinite(bias) ? bias : 0.0f);
        // MAXMIPLEVEL names the most detailed level sampling may use.
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, float(states[D3DSAMP_MAXMIPLEVEL]));
        // With the comparison on, a lookup returns the result of testing the reference coordinate
        // against the stored depth (less or equal passes) and not the depth itself. For colour
        // textures the function set below has no effect.
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, depth ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glBindTextures(0, kStages, names);
}

void GlDrawState::Release()
{
    // The names are set to 0 after deletion, so a later Apply creates new objects and a second
    // Release deletes nothing.
    if (m_samplers[0])
        glDeleteSamplers(kStages, m_samplers);
    if (m_pixelCentreBuffer)
        glDeleteBuffers(1, &m_pixelCentreBuffer);
    m_pixelCentreBuffer = 0;
    for (unsigned& sampler : m_samplers)
        sampler = 0;
    // New samplers start with GL's default parameters. Leaving these flags set would let
    // ApplySamplers skip them when the states happen to match the recorded ones.
    for (bool& known : m_samplerKnown)
        known = false;
    m_context = nullptr;
}

// Bits of the automatic depth buffer, used to scale the depth bias. Formats other than D16 and D32
// count as 24 bits; without an automatic buffer the result is 0, which ApplyDepthBias treats as 24
// again.
static uint32_t DepthBitsOf(const D3DPRESENT_PARAMETERS& parameters)
{
    if (!parameters.EnableAutoDepthStencil)
        return 0;
    const D3DFORMAT format = parameters.AutoDepthStencilFormat;
    return format == D3DFMT_D16 ? 16 : format == D3DFMT_D32 ? 32 : 24;
}

void GlDevice::ApplyDrawState()
{
    // The values are given by position, so their order must follow the fields of Source. The
    // arrays are passed as pointers to the device's own storage and are read only during Apply.
    const GlDrawState::Source source = {m_renderStates,
                                        m_samplerStates,
                                        m_textures,
                                        DepthBitsOf(m_parameters),
                                        m_parameters.MultiSampleType != D3DMULTISAMPLE_NONE,
                                        m_parameters.BackBufferWidth,
                                        m_parameters.BackBufferHeight,
                                        m_viewport.Width,
                                        m_viewport.Height,
                                        m_scissorRect,
                                        m_drawStateChanges};
    m_drawState.Apply(source, CurrentContextOfThread());
    // Cleared only after Apply has read the flags, so that changes made from here on count for the
    // next draw.
    m_drawStateChanges = 0;
}

}  // namespace d3d9gl
