// One size of an interface bitmap font: a glyph per character byte, each a rectangle of one of
// the font's texture pages with its placement metrics (A, B, C widths in pixels). A font comes
// from an "Item" of the fonts file (prepared pages), from a system font rasterised into new
// pages, or as a scaled copy of another font sharing its pages. The font manager
// (FontManager.h) owns every font; Save exports a rasterised font into the fonts-file form
// (an "Item" appended to the fonts file, its pages and cell maps as .tga files beside it).
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"

#include <cstdint>
#include <memory>

namespace tkx {

class IDevice;
namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn

struct Glyph : public KernelHeap {
    uint8_t character = 0;
    float a = 0, b = 0, c = 0;
    int texture = -1;  // index into the font's pages
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float width = 0, height = 0;  // quad size in pixels
    float advance = 0;
};

// Style bits of system fonts.
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;

class Font : public KernelHeap {
public:
    explicit Font(IDevice* device);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool CreateFromXmlNode(cmn::XmlFile* file, const cmn::XmlNode* node);
    // Page size 0 x 0 picks one from the height and the charset.
    bool CreateFromSystemFont(const CStr& face, float heightVirtual, int style, int charset, int margin,
                              int pageWidth, int pageHeight);
    bool CreateScaled(const Font* source, float heightVirtual);
    // Releases the pages and drops the glyphs.
    void Clear();
    bool Save();

    const CStr& GetName() const { return m_name; }
    const CStr& GetKey() const { return m_key; }
    float GetHeight() const { return m_height; }
    float GetHeightVirtual() const { return m_heightVirtual; }
    float GetScale() const { return m_scale; }
    bool IsFromFile() const { return m_fromFile != 0; }
    int GetStyle() const { return m_style; }
    float GetSpace() const { return m_space; }
    const Vector<TexHandle>& GetTextures() const { return m_textures; }
    // Null for a character without a glyph.
    const Glyph* GetGlyph(uint8_t character) const { return m_glyphs[character].get(); }

private:
    bool Fail(const CStr& text);
    bool ReadSymbol(const cmn::XmlNode* symbol, const CStr& fontLabel);
    void UpdateGlyphMetrics();
    // Lays the dictionary out over pages of the given size; false when the font can't be made.
    bool Rasterize(const CStr& face, float emHeight, int charset, int margin, int pageWidth, int pageHeight);
    bool AddPage(const Vector<uint8_t>& coverage, int pageWidth, int pageHeight);
    bool SaveToXml();
    bool SaveTextures();
    bool SaveGridImages();
    CStr PageBaseName() const;
    // The width of the device's viewport, in place of the screen width.
    float ViewportWidth() const;

    IDevice* m_device;
    CStr m_name;
    CStr m_key;
    float m_height = 0;
    float m_heightVirtual = 0;
    float m_scale = 1.0f;
    int m_fromFile = 0;
    int m_style = 0;
    Vector<TexHandle> m_textures;
    std::unique_ptr<Glyph> m_glyphs[256];
    float m_space = 0;
};

}  // namespace tkx
