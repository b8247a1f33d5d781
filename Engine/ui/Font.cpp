/*
 * Builds bitmap fonts, either from an XML node with texture pages and symbols or as a resized copy
 * of another font. Both ways start from Clear, fill in names, pages and glyphs, and end in
 * UpdateGlyphMetrics, which derives the drawn sizes. Glyphs sit in a table indexed by character
 * byte and refer to a page by its index in m_textures. The font holds a reference on each of its
 * pages and gives it back in Clear, which the destructor also calls.
 */
#include "Engine/ui/Font.h"

#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/CharDictionary.h"
#include "dxrender9/IDevice.h"

#include <cmath>
#include <cstdlib>

namespace tkx {

namespace {

constexpr int kPageTextureFlags = 4;
constexpr int kFilterLinear = 2;

CStr Label(const CStr& name, const char* separator, float height)
{
    return name + separator + FormatStr("%.3f", height);
}

// A height of 0, below 0 or infinite would make every text of the font vanish.
bool IsPositiveFinite(float value)
{
    return std::isfinite(value) && value > 0;
}

}  // namespace

Font::Font(IDevice* device) : m_device(device) {}

Font::~Font() { Clear(); }

// Brings the font back to its empty state. Pages are released before the list is emptied, as the
// handles would be lost otherwise.
void Font::Clear()
{
    for (TexHandle& page : m_textures)
        if (m_device)
            m_device->ReleaseTexture(page);
    m_textures.clear();
    for (std::unique_ptr<Glyph>& glyph : m_glyphs)
        glyph.reset();
    m_name = m_key = "";
    m_height = m_heightVirtual = m_space = 0;
    m_scale = 1.0f;
    m_fromFile = m_style = 0;
}

float Font::ViewportWidth() const
{
    D3DVIEWPORT9 viewport;
    if (m_device)
        m_device->GetViewport(&viewport);
    return float(viewport.Width);
}

// A failure at any step leaves the font empty, since Clear runs first and again once pages have
// been taken. The old content is gone even when the new node is refused.
bool Font::CreateFromXmlNode(cmn::XmlFile* file, const cmn::XmlNode* node)
{
    Clear();
    if (!node || node->IsNull()) {
        LogLine(LOG_ERROR, "Font unknown: fail to create from xml - invalid node");
        return false;
    }
    const char* name = node->GetAttribute("name");
    if (!name || !*name) {
        LogLine(LOG_ERROR, "Font unknown: fail to create from xml - name was not specified");
        return false;
    }
    const CStr fontName(name);
    float height = 0;
    cmn::ReadXmlFloat(height, node, "height");
    if (!IsPositiveFinite(height)) {
        LogLine(LOG_ERROR, CStr("Font ") + fontName + ": fail to create from xml - height is not valid");
        return false;
    }
    float heightVirtual = 0, space = 0;
    // The key may be absent, which leaves 0; such a font loads but CreateScaled refuses it as a
    // source. A value that is present must be positive and finite.
    if (cmn::ReadXmlFloat(heightVirtual, node, "heightVirtual") && !IsPositiveFinite(heightVirtual)) {
        LogLine(LOG_ERROR, CStr("Font ") + Label(fontName, "_", height) + ": fail to create from xml - heightVirtual is not valid");
        return false;
    }
    cmn::ReadXmlFloat(space, node, "space");

    Vector<CStr> files;
    SplitString(node->GetAttribute("file"), files, "(), ;\t");
    if (files.empty()) {
        LogLine(LOG_ERROR, CStr("Font ") + Label(fontName, "_", height) +
                               ": fail to create from xml - texture files were not specified");
        return false;
    }
    for (const CStr& page : files) {
        TexHandle handle = -1;
        if (m_device)
            m_device->LoadTexture(&handle, page, kPageTextureFlags);
        // Covers a failed load and a missing device alike, as the handle then stays -1. Past this
        // check the device is known to exist.
        if (handle < 0) {
            // Gives back the pages loaded before this one; the failed handle was never put in the
            // list.
            Clear();
            LogLine(LOG_ERROR, CStr("Font ") + Label(fontName, "_", height) + ": fail to create from xml - invalid texture");
            return false;
        }
        m_device->SetTextureParam(handle, 0, kFilterLinear);
        m_textures.push_back(handle);
    }
    m_name = m_key = fontName;
    m_height = height;
    m_heightVirtual = heightVirtual;
    m_space = space;

    ref_ptr<cmn::XmlNode> symbol(file->CreateNode(cmn::XML_EMPTY));
    // Symbols come after the pages because ReadSymbol checks page indices against the number of
    // pages loaded. One refused symbol rejects the whole font, while a font without symbols is
    // accepted.
    for (bool found = node->FirstChild(symbol.get(), "Symbol"); found; found = symbol->NextSibling(symbol.get(), "Symbol")) {
        if (!ReadSymbol(symbol.get(), Label(fontName, "-", height))) {
            Clear();
            return false;
        }
    }
    m_fromFile = 1;
    m_scale = 1.0f;
    // Needs the pages, m_space and m_scale in place, so it comes last.
    UpdateGlyphMetrics();
    LogLine(LOG_INFO, CStr("Font ") + Label(fontName, "_", height) + " was loaded successfully");
    return true;
}

bool Font::ReadSymbol(const cmn::XmlNode* symbol, const CStr& fontLabel)
{
    const CStr value(symbol->GetAttribute("value"));
    if (value.Length() != 1) {
        LogLine(LOG_ERROR, CStr("Font::CreateFromXmlNode error: invalid symbol name ") + value + " for font " + fontLabel);
        return false;
    }
    // The unsigned cast keeps bytes above 127 usable as an index: where char is signed, byte 233
    // would otherwise read as -23.
    const auto character = uint8_t(value[0]);
    // Only a warning: the glyph is still stored, but the loops over the dictionary's characters
    // will not reach it.
    if (!GetCharDictionary().Contains(character))
        LogLine(LOG_WARNING, CStr("Font::CreateFromXmlNode warning: symbol ") + value + " in font " + fontLabel +
                                 " not found in dictionary");
    Vector<float> abc, tcs;
    ParseFloatList(symbol->GetAttribute("abc"), abc);
    if (abc.size() != 3) {
        LogLine(LOG_ERROR, CStr("Font::CreateFromXmlNode error: invalid size of ABC structure for symbol ") + value +
                               " for font " + fontLabel);
        return false;
    }
    ParseFloatList(symbol->GetAttribute("tcs"), tcs);
    // Five numbers: the page index, then u0, v0, u1 and v1 as fractions of the page.
    if (tcs.size() != 5) {
        LogLine(LOG_ERROR, CStr("Font::CreateFromXmlNode error: invalid size of TCS structure for symbol ") + value +
                               " for font " + fontLabel);
        return false;
    }
    // The page index picks a texture when the glyph is drawn: one outside the pages is refused.
    const int page = TruncateToInt(tcs[0]);
    if (page < 0 || page >= int(m_textures.size())) {
        LogLine(LOG_ERROR, CStr("Font::CreateFromXmlNode error: invalid texture index ") + CStr(page) +
                               " for symbol " + value + " for font " + fontLabel);
        return false;
    }
    auto glyph = std::make_unique<Glyph>();
    glyph->character = character;
    glyph->a = abc[0];
    glyph->b = abc[1];
    glyph->c = abc[2];
    glyph->texture = page;
    glyph->u0 = tcs[1];
    glyph->v0 = tcs[2];
    glyph->u1 = tcs[3];
    glyph->v1 = tcs[4];
    // A second symbol for the same character replaces the first and frees it.
    m_glyphs[character] = std::move(glyph);
    return true;
}

void Font::UpdateGlyphMetrics()
{
    int pageWidth = 0, pageHeight = 0;
    // The first page's size is used for glyphs of all pages, so the pages of one font need equal
    // sizes. Without a device the size is 0, and so are the glyph widths and heights.
    if (m_device && !m_textures.empty())
        m_device->GetTextureSize(m_textures[0], &pageWidth, &pageHeight);
    const CStr& chars = GetCharDictionary().GetChars();
    for (int i = 0; i < chars.Length(); ++i) {
        Glyph* glyph = m_glyphs[uint8_t(chars[i])].get();
        if (!glyph)
            continue;
        // A glyph from u 0.25 to 0.3125 on a page 512 wide covers 32 pixels; with m_scale 0.5 its
        // width is 16.
        glyph->width = (glyph->u1 - glyph->u0) * float(pageWidth) * m_scale;
        glyph->height = (glyph->v1 - glyph->v0) * float(pageHeight) * m_scale;
        // m_scale is left out here because the three parts and m_space are already in this font's
        // size; CreateScaled multiplies them beforehand.
        glyph->advance = glyph->a + glyph->b + glyph->c + m_space;
    }
}

// Makes this font a resized copy that shares the source's pages. The source must be another font,
// since Clear empties this one before the source is read.
bool Font::CreateScaled(const Font* source, float heightVirtual)
{
    // Tested before Clear, so a refused call leaves this font as it was. Writing the tests as "not
    // above 0" also catches NaN.
    if (!source || !(heightVirtual > 0) || source->m_name.IsEmpty() || source->m_key.IsEmpty() ||
        !(source->m_heightVirtual > 0))
        return false;
    Clear();
    m_name = source->m_name;
    m_key = source->m_key;
    m_heightVirtual = heightVirtual;
    // Virtual heights refer to a screen 1024 wide: 16 on a viewport of 1280 becomes 20 pixels.
    // From a source 40 high the ratio is then 0.5.
    m_height = ViewportWidth() * heightVirtual / 1024.0f;
    const float ratio = m_height / source->m_height;
    // Multiplied with the source's own scale so that copies of copies stay right: a source at 0.5
    // and a ratio of 0.5 give 0.25 of the page's pixels.
    m_scale = source->m_scale * ratio;
    m_fromFile = source->m_fromFile;
    m_style = source->m_style;
    for (TexHandle page : source->m_textures) {
        // Both fonts release the page in their own Clear, so the copy needs a reference of its
        // own.
        if (m_device)
            m_device->AddRefTexture(page);
        m_textures.push_back(page);
    }
    const CStr& chars = GetCharDictionary().GetChars();
    for (int i = 0; i < chars.Length(); ++i) {
        const auto character = uint8_t(chars[i]);
        const Glyph* from = source->m_glyphs[character].get();
        // The table was emptied above, so a glyph already present means the dictionary repeats the
        // character; it is scaled just once.
        if (!from || m_glyphs[character])
            continue;
        // The copy keeps page index and texture coordinates. Only a, b and c are scaled here;
        // width, height and advance are worked out anew below.
        auto glyph = std::make_unique<Glyph>(*from);
        glyph->a *= ratio;
        glyph->b *= ratio;
        glyph->c *= ratio;
        m_glyphs[character] = std::move(glyph);
    }
    // Must be set before the metrics are updated, because the advance includes it.
    m_space = source->m_space * ratio;
    UpdateGlyphMetrics();
    return true;
}

}  // namespace tkx
