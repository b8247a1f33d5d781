// The render, sampler and texture state of the GL device as GL sees it at a draw. The device
// stores Direct3D's states as they are set; before each draw Apply compares them with the values
// it last gave GL in this context and makes the GL calls of the groups that changed (depth,
// blend, cull, fill, shade, depth bias, stencil, colour mask, scissor, multisample, one sampler
// object per stage). Direct3D's conventions: clockwise front faces, the first vertex of a
// primitive gives flat values, depth bias in units of the depth buffer's resolution, depth
// textures sampled as comparisons.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>
#include <string>

namespace d3d9gl {

// The uniform block binding of the vertex stages' pixel-centre offset (one vec4: x, y in clip
// units per w).
constexpr unsigned kPixelCentreBinding = 15;
// The GLSL declaration of that block: a vertex stage adds d3d_pixelCentre.xy * w to its position.
std::string PixelCentreBlockSource();

class GlDrawState {
public:
    static constexpr int kStages = 8;

    struct Source {
        const uint32_t* renderStates;                        // kRenderStateCount values
        const uint32_t (*samplerStates)[kSamplerStateCount];  // kStages rows
        IDirect3DBaseTexture9* const* textures;               // kStages entries
        uint32_t depthBits;     // of the depth buffer, 0 without one
        bool multisampled;      // the back buffer claims multisampling
        uint32_t width, height; // of the render target
        uint32_t viewportWidth, viewportHeight;
        D3DRECT scissor;   // row 0 at the top, as GL sees it with the upper-left origin
        uint32_t changes;  // kRenderStatesChanged, kSamplersChanged: set since the last Apply
    };
    static constexpr uint32_t kRenderStatesChanged = 1, kSamplersChanged = 2;

    // Direct3D 9's initial render and sampler states.
    static void SetDefaults(uint32_t* renderStates, uint32_t (*samplerStates)[kSamplerStateCount], bool depthBuffer);

    // Gives GL what changed since the last call in the current context (all of it after a
    // context switch or Forget). Groups are compared only when the source says their states were
    // set, the samplers and texture units only when sampler states or textures were: the device
    // holds the textures it has set, so none of them is deleted (and its unit emptied) unseen.
    void Apply(const Source& source, const void* context);
    // GL state changed behind Apply's back (clear and present touch masks and scissor).
    void Forget() { m_context = nullptr; }
    // Deletes the sampler objects; a context of the device is current.
    void Release();

private:
    struct Sampler {
        uint32_t states[kSamplerStateCount];
        bool depth;
    };
    void ApplyGroups(const Source& source, bool all);
    void ApplySamplers(const Source& source, bool all);
    void ApplyScissorRect(const Source& source, bool all);

    void ApplyPixelCentre(const Source& source, bool all);

    const void* m_context = nullptr;
    unsigned m_pixelCentreBuffer = 0;
    uint32_t m_pixelCentreSize[2] = {};
    uint32_t m_applied[kRenderStateCount] = {};
    D3DRECT m_appliedScissor = {};
    unsigned m_samplers[kStages] = {};
    bool m_samplerKnown[kStages] = {};
    Sampler m_samplerApplied[kStages] = {};
};

}  // namespace d3d9gl
