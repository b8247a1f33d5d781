// Interface fonts: a system font rasterised into pages for the 224 characters of the dictionary
// (font file lookup, FreeType rendering, page layout and the upload of the pages to a
// recording render device) against a bare FreeType loop that renders the same characters of
// the same file at the same pixel size into a page buffer; and FindFont over a list of 200 file
// fonts.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/CharDictionary.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/FontManager.h"
#include "dxrender9/CDevice.h"
#include "platform/CodePages.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kFace = "DejaVu Sans";
constexpr int kCharsetRussian = 204;
constexpr int kCodePage = 1251;

// A recording device at 1024 x 768, so virtual and real heights agree.
testsupport::RecordingDevice& TheDevice()
{
    static testsupport::RecordingDevice device(1024, 768);
    return device;
}

void BM_EngineRasterize(benchmark::State& state)
{
    tkx::CDevice* device = TheDevice().Get();
    if (!device) {
        state.SkipWithError("no device");
        return;
    }
    const float height = float(state.range(0));
    size_t pages = 0;
    for (auto _ : state) {
        tkx::Font font(device);
        if (!font.CreateFromSystemFont(kFace, height, 0, kCharsetRussian, 0, 0, 0)) {
            state.SkipWithError("no font");
            return;
        }
        pages = font.GetTextures().size();
        benchmark::DoNotOptimize(font.GetGlyph('A'));
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_EngineRasterize)->Arg(12)->Arg(20)->Arg(32)->Unit(benchmark::kMillisecond);

std::string MatchFile(int& index)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFace));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
    }
    if (font)
        FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    return path;
}

// The same characters rendered with FreeType alone: open the face, set the size, render each
// character and copy its image row by row into a new 512 x 512 page buffer.
void BM_FreeTypeRender(benchmark::State& state)
{
    int index = 0;
    const std::string path = MatchFile(index);
    char32_t characters[256] = {};
    if (path.empty() || !platform::GetCodePageCharacters(kCodePage, characters)) {
        state.SkipWithError("no font file");
        return;
    }
    const CStr& chars = tkx::GetCharDictionary().GetChars();
    const auto pixels = FT_UInt(std::lround(96.0 * double(state.range(0)) / 72.0));
    const int pageSize = 512;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        std::vector<uint8_t> page(size_t(pageSize) * pageSize);
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face) != 0) {
            state.SkipWithError("face");
            break;
        }
        FT_Set_Pixel_Sizes(face, 0, pixels);
        int x = 0, y = 0, row = 0;
        for (int i = 0; i < chars.Length(); ++i) {
            const char32_t character = characters[uint8_t(chars[i])];
            if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0)
                continue;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            if (x + int(bitmap.width) + 2 > pageSize) {
                x = 0;
                y += row + 1;
                row = 0;
            }
            if (y + int(bitmap.rows) > pageSize)
                y = 0;
            for (unsigned r = 0; r < bitmap.rows; ++r)
                std::memcpy(&page[size_t(y + int(r)) * pageSize + size_t(x)], bitmap.buffer + ptrdiff_t(r) * bitmap.pitch,
                            bitmap.width);
            x += int(bitmap.width) + 2;
            row = std::max(row, int(bitmap.rows));
        }
        FT_Done_Face(face);
        benchmark::DoNotOptimize(page.data());
    }
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeRender)->Arg(12)->Arg(20)->Arg(32)->Unit(benchmark::kMillisecond);

// 200 file fonts ("F0".."F199", heights 8..27), each on one shared small page.
class FontList {
public:
    explicit FontList(tkx::IDevice* device) : m_fonts(device)
    {
        const std::string page = m_folder.Write("page.tga", Tga());
        std::string items;
        for (int i = 0; i < 200; ++i) {
            const std::string height = std::to_string(8 + i % 20);
            items += "<Item name=\"F" + std::to_string(i) + "\" height=\"" + height + "\" heightVirtual=\"" + height +
                     "\" file=\"" + page + "\"><Symbol value=\"A\" abc=\"1 6 1\" tcs=\"0 0 0 1 1\"/></Item>\n";
        }
        const std::string path = m_folder.Write("fonts.xml", "<Fonts>\n" + items + "</Fonts>\n");
        CVAR(ui_pathToFonts).SetFromString(path.c_str(), true);
        m_loaded = m_fonts.LoadFonts() && m_fonts.GetFontCount() == 200;
    }
    tkx::FontManager* Get() { return m_loaded ? &m_fonts : nullptr; }

private:
    static std::string Tga()
    {
        std::string bytes(18 + 4 * 4 * 4, '\0');
        bytes[2] = 2;
        bytes[12] = bytes[14] = 4;
        bytes[16] = 32;
        bytes[17] = 0x28;
        return bytes;
    }
    test::TempFolder m_folder;
    tkx::FontManager m_fonts;
    bool m_loaded = false;
};

// An exact match at the end of the list, and a search by name over every size that finds none.
void BM_FindFont(benchmark::State& state)
{
    tkx::CDevice* device = TheDevice().Get();
    static FontList list(device);
    tkx::FontManager* fonts = device ? list.Get() : nullptr;
    if (!fonts) {
        state.SkipWithError("no fonts");
        return;
    }
    const bool hit = state.range(0) == 1;
    const CStr key = hit ? "F199" : "None";
    const float height = float(8 + 199 % 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(fonts->FindFont(key, height, true, hit));
    state.SetLabel(hit ? "exact, last of 200" : "missing name, any size");
}
BENCHMARK(BM_FindFont)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
