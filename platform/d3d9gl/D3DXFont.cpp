/*
 * Checks a font request, packs it into one description and passes that to the installed factory,
 * or to the OpenGL maker while none is installed.
 */
#include "platform/d3d9gl/D3DXFont.h"

namespace {
FontFactory g_fontFactory = nullptr;
}

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int height, uint32_t width, uint32_t weight, uint32_t mipLevels,
                        BOOL italic, uint32_t charSet, uint32_t outputPrecision, uint32_t quality,
                        uint32_t pitchAndFamily, const char* faceName, ID3DXFont** font)
{
    if (!font)
        return D3DERR_INVALIDCALL;
    *font = nullptr;
    // By now *font is null, so a refused request leaves the caller no stale pointer.
    if (!device || !faceName || !*faceName || height == 0)
        return D3DERR_INVALIDCALL;
    D3DXFontDescription description;
    description.height = height;
    description.width = width;
    description.weight = weight;
    description.mipLevels = mipLevels;
    description.italic = italic != 0;
    description.charSet = charSet;
    description.outputPrecision = outputPrecision;
    description.quality = quality;
    description.pitchAndFamily = pitchAndFamily;
    // Just the pointer is stored, so the name must stay valid during the call below.
    description.faceName = faceName;
    return g_fontFactory ? g_fontFactory(device, description, font) : d3d9gl::CreateGlFont(device, description, font);
}

void SetFontFactory(FontFactory factory)
{
    g_fontFactory = factory;
}
