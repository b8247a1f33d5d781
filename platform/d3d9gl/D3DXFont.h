// Screen text shaped like D3DX's font: D3DXCreateFontA makes a font of a face, height and
// weight, DrawTextA writes a line of bytes at a rectangle's top-left corner in one colour. The
// render device keeps one such font for its statistics print.
//
// The OpenGL backend maps the face through fontconfig (the Windows face "System" to the
// installed sans face), rasterises the bytes 32..255 of the charset's code page with FreeType
// into one coverage texture and draws the glyph quads with a program of its own, leaving every
// state of the device as it was. Text is placed in pixels of the current viewport. A factory
// installed with SetFontFactory (the recording test backend) makes the fonts instead.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Values of the creation arguments the engine passes.
constexpr uint32_t FW_NORMAL = 400;
constexpr uint32_t FW_BOLD = 700;
constexpr uint32_t DEFAULT_CHARSET = 1;
constexpr uint32_t OUT_DEFAULT_PRECIS = 0;
constexpr uint32_t DEFAULT_QUALITY = 0;
constexpr uint32_t DEFAULT_PITCH = 0;

// DrawTextA formats: the text starts at the rectangle's left and top; without DT_NOCLIP it is
// cut to the rectangle.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_NOCLIP = 0x100;

// Sprites batch text in D3DX; the layer draws without one (the argument must be null).
class ID3DXSprite;

class ID3DXFont : public IUnknownD3D {
public:
    // Draws count bytes of text (-1: up to its terminating zero) and answers the height of the
    // drawn lines in pixels, 0 when nothing could be drawn. A '\n' starts a new line.
    virtual int DrawTextA(ID3DXSprite* sprite, const char* text, int count, RECT* rect, uint32_t format,
                          D3DCOLOR color) = 0;
    // Around a device reset: between the two calls the font draws nothing.
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

struct D3DXFontDescription {
    int height = 0;  // cell height in pixels (> 0) or character height (< 0, its negative)
    uint32_t width = 0;
    uint32_t weight = FW_NORMAL;
    uint32_t mipLevels = 1;
    bool italic = false;
    uint32_t charSet = DEFAULT_CHARSET;
    uint32_t outputPrecision = OUT_DEFAULT_PRECIS;
    uint32_t quality = DEFAULT_QUALITY;
    uint32_t pitchAndFamily = DEFAULT_PITCH;
    const char* faceName = "";
};

// A font with one reference; INVALIDCALL for a null device, face or height 0, a device of
// another backend or a face no installed font file serves.
HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int height, uint32_t width, uint32_t weight, uint32_t mipLevels,
                        BOOL italic, uint32_t charSet, uint32_t outputPrecision, uint32_t quality,
                        uint32_t pitchAndFamily, const char* faceName, ID3DXFont** font);

// Replaces the maker of fonts; null restores the OpenGL one.
using FontFactory = HRESULT (*)(IDirect3DDevice9* device, const D3DXFontDescription& description, ID3DXFont** font);
void SetFontFactory(FontFactory factory);

namespace d3d9gl {
// The OpenGL backend's font (GlFont.cpp).
HRESULT CreateGlFont(IDirect3DDevice9* device, const D3DXFontDescription& description, ID3DXFont** font);
}  // namespace d3d9gl
