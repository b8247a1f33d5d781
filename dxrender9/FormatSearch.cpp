// The adapter format searches: each walks its candidate list in order and takes the first
// format of the asked bit class that the adapter accepts (class 0 marks block compression).
#include "dxrender9/CDevice.h"

#include <span>

namespace tkx {

namespace {

// The class is the key a search asks for, not always the bit size of the format: R8G8B8 is filed
// under 32 in the surface list and under 24 in the RGB texture list.
struct Candidate {
    D3DFORMAT format;
    int bitClass;
};

// Order is preference within a class: a search for 32 tries R8G8B8 first, then A8R8G8B8, then
// X8R8G8B8.
constexpr Candidate kSurfaceCandidates[] = {
    {D3DFMT_R5G6B5, 16},   {D3DFMT_X1R5G5B5, 16}, {D3DFMT_A1R5G5B5, 16}, {D3DFMT_X4R4G4B4, 16},
    {D3DFMT_A4R4G4B4, 16}, {D3DFMT_R8G8B8, 32},   {D3DFMT_A8R8G8B8, 32}, {D3DFMT_X8R8G8B8, 32},
};
// The first three carry stencil and are searched on their own first.
constexpr Candidate kDepthCandidates[] = {
    {D3DFMT_D24S8, 32}, {D3DFMT_D15S1, 16}, {D3DFMT_D24X4S4, 32},
    {D3DFMT_D24X8, 32}, {D3DFMT_D16, 16},   {D3DFMT_D32, 32},
};
// Must match the head of kDepthCandidates: a stencil format moved below the third place would lose
// its priority over the plain depth formats.
constexpr size_t kStencilCandidates = 3;
constexpr Candidate kRgbaCandidates[] = {
    {D3DFMT_A1R5G5B5, 16}, {D3DFMT_A4R4G4B4, 16}, {D3DFMT_A8R8G8B8, 32},
    {D3DFMT_DXT5, 0},      {D3DFMT_DXT3, 0},      {D3DFMT_DXT1, 0},
};
// R8G8B8 needs class 24 here because the RGB searches ask for 24, 16 and 0, never for 32.
constexpr Candidate kRgbCandidates[] = {{D3DFMT_R8G8B8, 24}, {D3DFMT_R5G6B5, 16}, {D3DFMT_DXT1, 0}};
constexpr Candidate kRenderTargetCandidates[] = {
    {D3DFMT_R5G6B5, 16},   {D3DFMT_A1R5G5B5, 16}, {D3DFMT_A4R4G4B4, 16}, {D3DFMT_A8R8G8B8, 32},
    {D3DFMT_X1R5G5B5, 16}, {D3DFMT_X4R4G4B4, 16}, {D3DFMT_X8R8G8B8, 32},
};
// Its order differs from kDepthCandidates: there is no separate stencil round, so within class 32
// the D24S8 entry simply comes first.
constexpr Candidate kDepthTextureCandidates[] = {
    {D3DFMT_D24S8, 32}, {D3DFMT_D24X4S4, 32}, {D3DFMT_D24X8, 32},
    {D3DFMT_D32, 32},   {D3DFMT_D16, 16},     {D3DFMT_D15S1, 16},
};

// First passing candidate of the class, else (when anyClass) the first passing one.
template <typename Passes>
bool Pick(std::span<const Candidate> candidates, int bitClass, bool anyClass, D3DFORMAT& format, Passes passes)
{
    // Kept while the loop goes on, since a later candidate may still match the class exactly.
    const Candidate* firstPassing = nullptr;
    for (const Candidate& candidate : candidates) {
        if (!passes(candidate.format))
            continue;
        if (candidate.bitClass == bitClass) {
            format = candidate.format;
            return true;
        }
        if (!firstPassing)
            firstPassing = &candidate;
    }
    // The format is written only on success, so after a false result the caller's value is
    // unchanged.
    if (anyClass && firstPassing) {
        format = firstPassing->format;
        return true;
    }
    return false;
}

}  // namespace

// Each candidate is tested as display and back buffer format together, for full-screen use (the
// final 0). The class is a wish: asked for 32 on an adapter that accepts only R5G6B5, the search
// answers R5G6B5.
bool CDevice::FindSurfaceFormat(D3DFORMAT& format, int bitClass)
{
    return Pick(kSurfaceCandidates, bitClass, true, format, [this](D3DFORMAT candidate) {
        m_lastResult = m_pD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, candidate, candidate, 0);
        return Succeeded(m_lastResult);
    });
}

// Stencil outweighs the bit class. Asked for 16 where D24S8 and D16 pass but D15S1 does not, the
// first round already answers D24S8 and D16 is never tried.
bool CDevice::FindDepthFormat(D3DFORMAT adapterFormat, D3DFORMAT& format, int bitClass)
{
    const auto passes = [this, adapterFormat](D3DFORMAT candidate) {
        m_lastResult = m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat,
                                                 D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, candidate);
        if (Failed(m_lastResult))
            return false;
        // The adapter format also stands for the render target format, so the match is proved for
        // targets of that format only.
        m_lastResult =
            m_pD3D->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat, adapterFormat, candidate);
        return Succeeded(m_lastResult);
    };
    const std::span<const Candidate> all(kDepthCandidates);
    // The second round tests the stencil formats again, but it runs only after all three failed,
    // so in effect it chooses among D24X8, D16 and D32.
    return Pick(all.first(kStencilCandidates), bitClass, true, format, passes) ||
           Pick(all, bitClass, true, format, passes);
}

// Fills the device's texture format members one after another. At the first required search that
// finds nothing it returns false, and the members after that one keep their former values.
bool CDevice::FindTextureFormat(D3DFORMAT adapterFormat, int preferredClass)
{
    const auto search = [this, adapterFormat](std::span<const Candidate> candidates, uint32_t usage,
                                              std::initializer_list<int> classes, D3DFORMAT& format) {
        const auto passes = [this, adapterFormat, usage](D3DFORMAT candidate) {
            m_lastResult = m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat, usage,
                                                     D3DRTYPE_TEXTURE, candidate);
            return Succeeded(m_lastResult);
        };
        // Only exact classes count here, so the order of the classes outranks the order of the
        // list: {32, 16} takes A8R8G8B8 although A1R5G5B5 stands earlier.
        for (int bitClass : classes) {
            if (Pick(candidates, bitClass, false, format, passes))
                return true;
        }
        return false;
    };
    if (!search(kRgbaCandidates, 0, {preferredClass, 0, 16, 32}, m_rgbaTextureFormat) ||
        !search(kRgbaCandidates, 0, {32, 16}, m_rgbaUncompressedTextureFormat) ||
        !search(kRgbCandidates, 0, {0, 16, 24}, m_rgbTextureFormat) ||
        !search(kRgbCandidates, 0, {24, 16}, m_rgbUncompressedTextureFormat) ||
        !search(kRenderTargetCandidates, D3DUSAGE_RENDERTARGET, {32, 16}, m_rtTextureFormat) ||
        !search(kRenderTargetCandidates, D3DUSAGE_RENDERTARGET, {16}, m_shadowTextureFormat))
        return false;
    // Depth textures are optional: D3DFMT_UNKNOWN marks their absence, and the result stays true
    // even though m_lastResult then holds the last refusal.
    if (!search(kDepthTextureCandidates, D3DUSAGE_DEPTHSTENCIL, {32, 16}, m_depthTextureFormat))
        m_depthTextureFormat = D3DFMT_UNKNOWN;
    return true;
}

}  // namespace tkx
