// Font::CreateFromSystemFont: a system font rasterised into texture pages. Characters of the
// dictionary are laid out in rows of cells, page after page; each cell holds the glyph's
// coverage, which becomes the alpha of a white page. The colour stays white even where the
// coverage is partial, so that blending the text colour by alpha gives its edges the mix of
// text and background, not a dark halo.
#include "Engine/ui/Font.h"

#include "Core/Log.h"
#include "Engine/ui/CharDictionary.h"
#include "Engine/ui/FontManager.h"
#include "dxrender9/IDevice.h"
#include "platform/font/GlyphRasterizer.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

constexpr int kArgbTexture = 4;
constexpr int kArgbSource = 4;
constexpr int kFilterPoint = 1;

bool IsWideCharset(int charset)
{
    constexpr int kWide[] = {2, 129, 134, 136, 163};
    return std::find(std::begin(kWide), std::end(kWide), charset) != std::end(kWide);
}

void ChoosePageSize(int charset, float height, int& width, int& pageHeight)
{
    if (IsWideCharset(charset) || height > 19) {
        width = pageHeight = 512;
    } else if (height > 13) {
        width = 512;
        pageHeight = 256;
    } else if (height > 8) {
        width = pageHeight = 256;
    } else {
        width = 256;
        pageHeight = 128;
    }
}

// The ARGB words of a page on their way to the device, kept from page to page and from font to
// font on each thread: a page is a megabyte at 512 x 512, and fresh memory for every one costs
// more in page faults than rasterising its glyphs.
Vector<uint32_t>& PagePixels()
{
    thread_local Vector<uint32_t> pixels;
    return pixels;
}

}  // namespace

bool Font::CreateFromSystemFont(const CStr& face, float heightVirtual, int style, int charset, int margin,
                                int pageWidth, int pageHeight)
{
    Clear();
    m_fromFile = 0;
    m_style = style;
    m_height = ViewportWidth() * heightVirtual / 1024.0f;
    m_heightVirtual = heightVirtual;
    m_scale = 1.0f;
    m_name = face;
    const unsigned codePage = FontManager::GetCodePageByCharset(unsigned(charset));
    m_key = face + "_" + CStr(unsigned(style)) + "_" + CStr(codePage);
    if (pageWidth == 0 && pageHeight == 0)
        ChoosePageSize(charset, m_height, pageWidth, pageHeight);
    if (!Rasterize(face, m_height, int(codePage), margin, pageWidth, pageHeight))
        return false;
    UpdateGlyphMetrics();
    return true;
}

bool Font::Rasterize(const CStr& face, float emHeight, int codePage, int margin, int pageWidth, int pageHeight)
{
    platform::FontRequest request;
    request.face = face.c_str();
    request.emHeight = emHeight;
    request.bold = (m_style & kFontBold) != 0;
    request.italic = (m_style & kFontItalic) != 0;
    request.codePage = codePage;
    std::unique_ptr<platform::GlyphRasterizer> rasterizer = platform::OpenGlyphRasterizer(request);
    if (!rasterizer || pageWidth <= 0 || pageHeight <= 0) {
        LogLine(LOG_INFO, CStr("cannot create font: ") + face);
        return false;
    }
    const CStr& chars = GetCharDictionary().GetChars();
    Vector<uint8_t> coverage;
    int next = 0;
    while (next < chars.Length()) {
        coverage.assign(size_t(pageWidth) * size_t(pageHeight), 0);
        const int pageIndex = int(m_textures.size());
        int x = 0, y = 0, rowHeight = 0;
        bool placed = false;
        for (; next < chars.Length(); ++next) {
            const auto character = uint8_t(chars[next]);
            const platform::GlyphCell cell = rasterizer->Measure(character);
            const int cellHeight = cell.extentHeight + 2 * margin + 1;
            const int cellWidth = cell.a + cell.b + 2 * margin + 2;
            // A cell that an empty page can't hold would open pages forever.
            if (cellWidth + 1 > pageWidth || cellHeight > pageHeight) {
                LogLine(LOG_WARNING, CStr("Font ") + m_key + ": character " + CStr(int(character)) +
                                         " does not fit into a page, skipped");
                continue;
            }
            rowHeight = std::max(rowHeight, cellHeight);
            if (x + cellWidth + 1 > pageWidth) {
                y += rowHeight + 1;
                if (rowHeight + y > pageHeight)
                    break;
                x = 0;
                rowHeight = 0;
            }
            const int penX = cell.a < 0 ? margin + x - cell.a : margin + x;
            rasterizer->Draw(character, coverage.data(), pageWidth, pageHeight, penX, margin + y);
            auto glyph = std::make_unique<Glyph>();
            glyph->character = character;
            glyph->texture = pageIndex;
            glyph->u0 = float(x) / float(pageWidth);
            glyph->v0 = float(y) / float(pageHeight);
            glyph->u1 = float(x + cellWidth) / float(pageWidth);
            glyph->v1 = float(y + cellHeight) / float(pageHeight);
            glyph->a = float(cell.a);
            glyph->b = float(cellWidth - 2);
            glyph->c = float(cell.c);
            m_glyphs[character] = std::move(glyph);
            placed = true;
            x += cellWidth + 1;
        }
        if (placed && !AddPage(coverage, pageWidth, pageHeight))
            return false;
    }
    return true;
}

bool Font::AddPage(const Vector<uint8_t>& coverage, int pageWidth, int pageHeight)
{
    Vector<uint32_t>& pixels = PagePixels();
    pixels.resize(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i)
        pixels[i] = uint32_t(coverage[i]) << 24 | 0x00FFFFFFu;
    TexHandle page = -1;
    if (m_device)
        m_device->CreateTexture(&page, "$FontTex", pageWidth, pageHeight, kArgbTexture);
    if (page < 0)
        return false;
    m_device->SetTextureParam(page, 0, kFilterPoint);
    m_textures.push_back(page);
    return m_device->WriteTexturePixels(page, pageWidth, pageHeight, pixels.data(), kArgbSource, 0);
}

}  // namespace tkx
