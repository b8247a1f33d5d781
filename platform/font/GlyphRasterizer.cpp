#include "platform/font/GlyphRasterizer.h"

#include "platform/CodePages.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace platform {

namespace {

constexpr float kScreenDpi = 96.0f;

struct CodePageLanguage {
    int codePage;
    const char* language;
};

// The language fontconfig should favour for the letters of each code page.
constexpr CodePageLanguage kLanguages[] = {
    {1250, "pl"}, {1251, "ru"}, {1252, "en"}, {1253, "el"}, {1254, "tr"},
    {1255, "he"}, {1256, "ar"}, {1257, "lt"}, {1258, "vi"}, {874, "th"},
};

struct FaceStandIn {
    const char* face;
    const char* genericFamily;
    // The face's line extent (ascender and descender) in ems. A stand-in is drawn that high, so
    // that lines laid out for the face do not run into each other; its widths stay those of its
    // em size.
    float lineExtent;
};

// Faces the engine names that come with Windows but not with Debian: behind the face itself the
// request names the generic family of its kind, so an installed face of the same pitch stands in.
constexpr FaceStandIn kStandIns[] = {
    {"Lucida Console", "monospace", 1.0f},
};

struct MatchedFile {
    std::string path;
    int index = 0;
    bool bold = false;
    bool italic = false;
    // The line extent in ems the matched file is to keep; 0 when the face itself matched.
    float standInExtent = 0.0f;
};

// The fontconfig configuration with its font list, loaded at the first request and kept until
// the process ends: loading it reads every configuration file and font cache (milliseconds),
// matching against it is cheap. Null when it cannot be loaded.
class FontConfigurationHolder {
public:
    FontConfigurationHolder() : m_config(FcInitLoadConfigAndFonts()) {}
    ~FontConfigurationHolder()
    {
        if (m_config)
            FcConfigDestroy(m_config);
    }
    FontConfigurationHolder(const FontConfigurationHolder&) = delete;
    FontConfigurationHolder& operator=(const FontConfigurationHolder&) = delete;

    FcConfig* Get() const { return m_config; }

private:
    FcConfig* m_config;
};

FcConfig* FontConfiguration()
{
    static const FontConfigurationHolder holder;
    return holder.Get();
}

bool QueryFontFile(const FontRequest& request, int codePage, MatchedFile& matched)
{
    FcConfig* config = FontConfiguration();
    if (!config)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face));
    const FaceStandIn* standIn = nullptr;
    for (const FaceStandIn& entry : kStandIns)
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(entry.face),
                               reinterpret_cast<const FcChar8*>(request.face)) == 0) {
            standIn = &entry;
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(entry.genericFamily));
        }
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    for (const CodePageLanguage& entry : kLanguages)
        if (entry.codePage == codePage)
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(entry.language));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (font) {
        FcChar8* file = nullptr;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file) {
            matched.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(font, FC_INDEX, 0, &matched.index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(font, FC_SLANT, 0, &slant);
            matched.bold = weight >= FC_WEIGHT_DEMIBOLD;
            matched.italic = slant != FC_SLANT_ROMAN;
            FcChar8* family = nullptr;
            const bool itself = FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family &&
                                FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(request.face)) == 0;
            matched.standInExtent = standIn && !itself ? standIn->lineExtent : 0.0f;
            found = true;
        }
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The answers of QueryFontFile by request: the configuration is never rescanned, so a request
// asked again matches the same file. Up to kMaxRemembered requests are kept.
class FontFileMatches {
public:
    bool Find(const FontRequest& request, int codePage, MatchedFile& matched)
    {
        Key key{request.face, request.bold, request.italic, codePage};
        {
            std::lock_guard lock(m_mutex);
            if (auto it = m_matches.find(key); it != m_matches.end()) {
                matched = it->second.file;
                return it->second.found;
            }
        }
        const bool found = QueryFontFile(request, codePage, matched);
        std::lock_guard lock(m_mutex);
        if (m_matches.size() < kMaxRemembered)
            m_matches.emplace(std::move(key), Answer{found, matched});
        return found;
    }

private:
    static constexpr size_t kMaxRemembered = 256;
    using Key = std::tuple<std::string, bool, bool, int>;
    struct Answer {
        bool found;
        MatchedFile file;
    };
    std::mutex m_mutex;
    std::map<Key, Answer> m_matches;
};

bool MatchFontFile(const FontRequest& request, int codePage, MatchedFile& matched)
{
    static FontFileMatches matches;
    return matches.Find(request, codePage, matched);
}

int RoundPixels(FT_Pos value) { return int((value + 32) >> 6); }

// The pixel height of the em: a stand-in's is scaled so that its line extent (from its design
// units) is the one of the face it stands in for.
long EmPixelHeight(const FT_Face face, const MatchedFile& file, long pixels)
{
    const long units = face->units_per_EM;
    const long extent = long(face->ascender) - long(face->descender);
    if (file.standInExtent <= 0.0f || units <= 0 || extent <= 0)
        return pixels;
    return std::max(1L, std::lround(float(pixels) * file.standInExtent * float(units) / float(extent)));
}

class FreeTypeRasterizer final : public GlyphRasterizer {
public:
    ~FreeTypeRasterizer() override
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    bool Open(const FontRequest& request)
    {
        const int codePage = request.codePage;
        CodePageInfo info;
        if (!GetCodePageInfo(codePage, info))
            return false;
        // Of a double-byte page the single bytes are ASCII below 0x80 and lead bytes above.
        if (!GetCodePageCharacters(codePage, m_characters)) {
            for (int byte = 0; byte < 256; ++byte)
                m_characters[byte] = byte < 0x80 ? char32_t(byte) : 0;
        }
        MatchedFile file;
        if (!MatchFontFile(request, info.codePage, file))
            return false;
        if (FT_Init_FreeType(&m_library) != 0 || FT_New_Face(m_library, file.path.c_str(), file.index, &m_face) != 0)
            return false;
        const long pixels = std::lround(kScreenDpi * request.emHeight / 72.0f);
        if (pixels <= 0 || FT_Set_Pixel_Sizes(m_face, FT_UInt(pixels), FT_UInt(EmPixelHeight(m_face, file, pixels))) != 0)
            return false;
        m_embolden = request.bold && !file.bold;
        m_slant = request.italic && !file.italic;
        m_ascender = RoundPixels(m_face->size->metrics.ascender);
        m_extentHeight = m_ascender - RoundPixels(m_face->size->metrics.descender);
        return true;
    }

    GlyphCell Measure(uint8_t byte) override
    {
        GlyphCell cell;
        cell.extentHeight = m_extentHeight;
        if (!Render(byte))
            return cell;
        const FT_GlyphSlot slot = m_face->glyph;
        cell.a = slot->bitmap_left;
        cell.b = int(slot->bitmap.width);
        cell.c = RoundPixels(slot->advance.x) - cell.a - cell.b;
        return cell;
    }

    void Draw(uint8_t byte, uint8_t* page, int pageWidth, int pageHeight, int x, int y) override
    {
        if (!page || !Render(byte))
            return;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = x + slot->bitmap_left;
        const int top = y + m_ascender - slot->bitmap_top;
        // The part of the image inside the page, copied row by row.
        const int firstColumn = std::max(0, -left);
        const int endColumn = std::min(int(bitmap.width), pageWidth - left);
        const int firstRow = std::max(0, -top);
        const int endRow = std::min(int(bitmap.rows), pageHeight - top);
        if (firstColumn >= endColumn)
            return;
        for (int row = firstRow; row < endRow; ++row) {
            const uint8_t* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch + firstColumn;
            std::memcpy(page + ptrdiff_t(top + row) * pageWidth + left + firstColumn, source,
                        size_t(endColumn - firstColumn));
        }
    }

private:
    // Loads and renders the byte's glyph into the face's slot, unless it is there already
    // (the page layout measures a character and then draws it).
    bool Render(uint8_t byte)
    {
        if (m_rendered == byte)
            return true;
        m_rendered = -1;
        const FT_UInt index = m_characters[byte] ? FT_Get_Char_Index(m_face, FT_ULong(m_characters[byte])) : 0;
        if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
            return false;
        if (m_embolden)
            FT_GlyphSlot_Embolden(m_face->glyph);
        if (m_slant)
            FT_GlyphSlot_Oblique(m_face->glyph);
        if (FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return false;
        // An empty outline (the blank) renders to an image without pixels of any mode.
        const FT_Bitmap& bitmap = m_face->glyph->bitmap;
        if (bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            return false;
        m_rendered = byte;
        return true;
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    char32_t m_characters[256] = {};
    bool m_embolden = false;
    bool m_slant = false;
    int m_ascender = 0;
    int m_extentHeight = 0;
    int m_rendered = -1;
};

}  // namespace

std::unique_ptr<GlyphRasterizer> OpenGlyphRasterizer(const FontRequest& request)
{
    auto rasterizer = std::make_unique<FreeTypeRasterizer>();
    if (!request.face || !*request.face || !rasterizer->Open(request))
        return nullptr;
    return rasterizer;
}

}  // namespace platform
