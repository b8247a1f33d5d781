// Glyph images for the interface's bitmap fonts. A rasteriser opens the installed font file
// that best matches a face name, weight, slant and code page, at an em height in points on a
// 96 dpi screen, and answers for each byte of the code page the cell metrics the font pages
// are laid out with (left bearing A, black box width B, right bearing C, line extent) and an
// 8-bit white-on-black coverage image drawn into a page.
#pragma once
#include <cstdint>
#include <memory>

namespace platform {

struct GlyphCell {
    int a = 0;             // pen to the left edge of the image
    int b = 0;             // width of the image
    int c = 0;             // right edge of the image to the next pen position
    int extentHeight = 0;  // ascender + descender of the size
};

class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    // The cell of the code page's byte; a byte the code page does not define, or the font has
    // no glyph for, answers the font's missing-glyph cell.
    virtual GlyphCell Measure(uint8_t byte) = 0;
    // Draws the byte's coverage with the cell's top-left pen at (x, y) of an 8-bit page of the
    // given size (one byte a pixel, rows top-down); what falls outside the page is clipped.
    virtual void Draw(uint8_t byte, uint8_t* page, int pageWidth, int pageHeight, int x, int y) = 0;
};

struct FontRequest {
    const char* face = "";
    float emHeight = 0;  // points; the pixel size is round(96 x emHeight / 72)
    bool bold = false;
    bool italic = false;
    int codePage = 0;    // single-byte code page of the bytes; 0 the ANSI code page
};

// Null when no font file matches or the font cannot be opened at that size.
std::unique_ptr<GlyphRasterizer> OpenGlyphRasterizer(const FontRequest& request);

}  // namespace platform
