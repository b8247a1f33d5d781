// Font::Save: a font exported into the fonts-file form. The font becomes an "Item" appended to
// the fonts file (ui_pathToFonts), its pages are written as .tga files beside that file, and a
// cell map per page (cells alternately white and grey) shows how the page is laid out.
#include "Engine/ui/Font.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/CharDictionary.h"
#include "dxrender9/IDevice.h"

#include <cmath>
#include <memory>

namespace tkx {

namespace {

constexpr uint32_t kGridLight = 0xffffffffu;
constexpr uint32_t kGridDark = 0xff7f7f7fu;

// Joins the values with single spaces at three decimals: 3, 12 and -1 give "3.000 12.000 -1.000".
// On a page 512 wide this keeps a texture coordinate to about a quarter of a pixel.
CStr FloatList(const float* values, int count)
{
    CStr text;
    for (int i = 0; i < count; ++i)
        text += FormatStr(i ? " %.3f" : "%.3f", values[i]);
    return text;
}

// An uncompressed 32-bit TGA, rows top-down, of ARGB words.
bool WriteTga(const CStr& path, int width, int height, const uint32_t* pixels)
{
    uint8_t header[18] = {};
    header[2] = 2;
    // Sizes are stored low byte first: 512 becomes 0x00, 0x02. Two bytes hold at most 65535.
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = 32;
    header[17] = 0x28;  // 8 alpha bits, first row at the top
    std::unique_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file || !file->Open(path.c_str(), 0))
        return false;
    const uint32_t bytes = uint32_t(width) * uint32_t(height) * 4;
    Vector<uint8_t> body(bytes);
    // Each word goes out lowest byte first whatever the machine's byte order, so 0xAARRGGBB lands
    // as blue, green, red, alpha, the order TGA expects.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        for (int b = 0; b < 4; ++b)
            body[4 * i + size_t(b)] = uint8_t(pixels[i] >> (8 * b));
    const bool written = file->Write(header, sizeof header) == sizeof header && file->Write(body.data(), bytes) == bytes;
    file->Close();
    return written;
}

// The folder of the fonts file, with its separator.
CStr FontsFolder()
{
    const CStr& path = CVAR(ui_pathToFonts).GetS();
    // The last separator of either kind wins: "data/ui/fonts.xml" gives "data/ui/". A bare file
    // name gives an empty folder.
    int cut = -1;
    for (int i = 0; i < path.Length(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
    return cut < 0 ? CStr("") : path.SubStr(0, cut + 1);
}

}  // namespace

CStr Font::PageBaseName() const
{
    // The page names go into the "file" list, whose separators must not occur in a name.
    CStr key = m_key;
    // Splits the key at the separators and joins the pieces with "_": key "My Face_0_1252" at
    // height 20 ends as "My_Face_0_1252_20.000". The height keeps sizes of one key apart, and the
    // three save steps share this name, so the XML and the files agree.
    Vector<CStr> parts;
    SplitString(key.c_str(), parts, "(), ;\t");
    key = "";
    for (size_t i = 0; i < parts.size(); ++i)
        key += (i ? CStr("_") : CStr("")) + parts[i];
    return FontsFolder() + key + "_" + FormatStr("%.3f", m_height);
}

bool Font::Save()
{
    // Each step is called before `&& saved`, so a failure in one doesn't stop the next from
    // running.
    bool saved = SaveToXml();
    saved = SaveTextures() && saved;
    saved = SaveGridImages() && saved;
    if (!saved)
        LogLine(LOG_ERROR, CStr("Saving of font ") + m_key + " was with errors");
    return saved;
}

bool Font::SaveToXml()
{
    const CStr& path = CVAR(ui_pathToFonts).GetS();
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(path.c_str(), &error));
    // A file that can't be read gives way to an empty document, which is later written to the same
    // path.
    if (!document)
        document = g_Kernel->CreateXmlFile();
    ref_ptr<cmn::XmlNode> root(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Fonts")) {
        root = document->CreateNode(cmn::XML_ELEMENT, "Fonts");
        document->AppendChild(root.get());
    }
    // The item is added without looking for an earlier one, so saving a font twice leaves two.
    ref_ptr<cmn::XmlNode> item(document->CreateNode(cmn::XML_ELEMENT, "Item"));
    item->SetAttribute("name", m_name.c_str());
    item->SetAttribute("height", FormatStr("%.3f", m_height).c_str());
    item->SetAttribute("heightVirtual", FormatStr("%.3f", m_heightVirtual).c_str());
    if (m_space != 0)
        item->SetAttribute("space", FormatStr("%.3f", m_space).c_str());
    // Page order matters: the first number of a symbol's "tcs" is a position in this list.
    Vector<CStr> pages;
    for (size_t i = 0; i < m_textures.size(); ++i)
        pages.push_back(PageBaseName() + FormatStr("_%02d.tga", int(i)));
    item->SetAttribute("file", JoinStrings(pages).c_str());
    const CStr& chars = GetCharDictionary().GetChars();
    for (int i = 0; i < chars.Length(); ++i) {
        // The cast keeps characters above 127 from becoming negative indexes where char is signed.
        const Glyph* glyph = m_glyphs[uint8_t(chars[i])].get();
        if (!glyph)
            continue;
        ref_ptr<cmn::XmlNode> symbol(document->CreateNode(cmn::XML_ELEMENT, "Symbol"));
        symbol->SetAttribute("value", CStr(&chars.c_str()[i], 1).c_str());
        const float abc[3] = {glyph->a, glyph->b, glyph->c};
        const float tcs[5] = {float(glyph->texture), glyph->u0, glyph->v0, glyph->u1, glyph->v1};
        symbol->SetAttribute("abc", FloatList(abc, 3).c_str());
        symbol->SetAttribute("tcs", FloatList(tcs, 5).c_str());
        item->AppendChild(symbol.get());
    }
    root->AppendChild(item.get());
    if (!WriteXmlFile(path.c_str(), document.get(), error)) {
        LogLine(LOG_ERROR, error);
        return false;
    }
    return true;
}

bool Font::SaveTextures()
{
    bool saved = true;
    for (size_t i = 0; i < m_textures.size(); ++i) {
        int width = 0, height = 0;
        m_device->GetTextureSize(m_textures[i], &width, &height);
        Vector<uint32_t> pixels(size_t(width) * size_t(height));
        // `saved` stands last so that a page is still written after an earlier one failed; a width
        // of 0 counts as a failure before the pixels are read.
        saved = width > 0 && m_device->ReadTexturePixels(pixels.data(), m_textures[i]) &&
                WriteTga(PageBaseName() + FormatStr("_%02d.tga", int(i)), width, height, pixels.data()) && saved;
    }
    return saved;
}

bool Font::SaveGridImages()
{
    bool saved = true;
    const CStr& chars = GetCharDictionary().GetChars();
    for (size_t page = 0; page < m_textures.size(); ++page) {
        int width = 0, height = 0;
        m_device->GetTextureSize(m_textures[page], &width, &height);
        Vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
        bool light = true;
        for (int i = 0; i < chars.Length(); ++i) {
            const Glyph* glyph = m_glyphs[uint8_t(chars[i])].get();
            if (!glyph || glyph->texture != int(page))
                continue;
            // Rounding recovers the pixel edges that Rasterize divided by the page size;
            // truncation could land one short. On a page 512 wide, a cell at 10 and 12 wide has u1
            // = 22/512, so columns 10 to 21 are painted and the gap column 22 stays zero.
            const int x0 = int(std::lround(glyph->u0 * float(width))), x1 = int(std::lround(glyph->u1 * float(width)));
            const int y0 = int(std::lround(glyph->v0 * float(height))), y1 = int(std::lround(glyph->v1 * float(height)));
            // Clamped so that coordinates outside 0 to 1 can't write past the page buffer.
            for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
                for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                    pixels[size_t(y) * size_t(width) + size_t(x)] = light ? kGridLight : kGridDark;
            // Flips per painted cell in dictionary order, the order in which Rasterize places
            // cells, so neighbours in a row differ.
            light = !light;
        }
        saved = width > 0 && WriteTga(PageBaseName() + FormatStr("_%02d_grid.tga", int(page)), width, height, pixels.data()) &&
                saved;
    }
    return saved;
}

}  // namespace tkx
