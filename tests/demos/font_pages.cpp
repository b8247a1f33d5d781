// font_pages [--face FACE] [--heights 12,20] [--style 0..3] [--code-page 1251] [--out FOLDER]
//
// Rasterises a system font at each virtual height on the render device (a 1024 x 768 window of
// its own, so virtual and real heights agree), exports every font with Font::Save and reads
// the fonts file back as the game would. Under FOLDER (default /tmp/font_pages) it writes
// data/if/fonts/fonts.xml, the pages "<key>_<height>_NN.tga" and their cell maps
// "..._NN_grid.tga" beside it, and font_pages.log; the names inside fonts.xml are relative
// ("data\if\fonts\..."), so FOLDER/data/if/fonts can be copied into a game's data as it is.
// An existing fonts file there gets the new items appended. Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/FontManager.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Options {
    std::string face = "DejaVu Sans";
    std::vector<float> heights = {12, 20};
    int style = 0;
    unsigned codePage = 1251;
    std::string out = "/tmp/font_pages";
};

bool ParseHeights(const char* text, std::vector<float>& heights)
{
    heights.clear();
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const float height = std::strtof(at, &end);
        if (end == at || !(height > 0))
            return false;
        heights.push_back(height);
        at = *end == ',' ? end + 1 : end;
        if (*end && *end != ',')
            return false;
    }
    return !heights.empty();
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--face")
            options.face = value;
        else if (name == "--heights") {
            if (!ParseHeights(value, options.heights))
                return false;
        } else if (name == "--style")
            options.style = std::atoi(value) & 3;
        else if (name == "--code-page")
            options.codePage = unsigned(std::strtoul(value, nullptr, 10));
        else if (name == "--out")
            options.out = value;
        else
            return false;
    }
    return argc % 2 == 1;
}

// One line per page of the font: size and the characters it holds.
void PrintFont(tkx::IDevice& device, const tkx::Font& font)
{
    std::printf("%s: height %.3f (virtual %.3f), %zu page(s)\n", font.GetKey().c_str(), font.GetHeight(),
                font.GetHeightVirtual(), font.GetTextures().size());
    for (size_t page = 0; page < font.GetTextures().size(); ++page) {
        int width = 0, height = 0, glyphs = 0;
        device.GetTextureSize(font.GetTextures()[page], &width, &height);
        for (int c = 0; c < 256; ++c)
            if (const tkx::Glyph* glyph = font.GetGlyph(uint8_t(c)); glyph && glyph->texture == int(page))
                ++glyphs;
        std::printf("  page %zu: %d x %d, %d glyphs\n", page, width, height, glyphs);
    }
}

bool Run(const Options& options)
{
    tkx::StandaloneDevice standalone(kWidth, kHeight, "font_pages");
    tkx::CDevice* device = standalone.Get();
    if (!device) {
        std::printf("font_pages: %s\n", standalone.Error().c_str());
        return false;
    }
    bool ok = true;
    const CStr fontsPath = CVAR(ui_pathToFonts).GetS();
    {
        tkx::FontManager fonts(device);
        for (size_t i = 0; ok && i < options.heights.size(); ++i) {
            const int id = fonts.GetFont(options.face.c_str(), options.heights[i], false, options.style, options.codePage);
            const tkx::Font* font = fonts.GetFontById(id);
            if (!font) {
                std::printf("font_pages: no font %s at %.3f (see font_pages.log)\n", options.face.c_str(),
                            options.heights[i]);
                ok = false;
                break;
            }
            PrintFont(*device, *font);
            ok = fonts.GetFontById(id)->Save();
        }
    }
    if (ok) {
        tkx::FontManager reloaded(device);
        ok = reloaded.LoadFonts();
        std::printf("%s read back: %d file font(s)\n", fontsPath.c_str(), reloaded.GetFontCount());
        for (int id = 0; id < reloaded.GetFontCount(); ++id)
            PrintFont(*device, *reloaded.GetFontById(id));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: font_pages [--face FACE] [--heights 12,20] [--style 0..3] [--code-page 1251] "
                             "[--out FOLDER]\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(options.out) / "data" / "if" / "fonts", error);
    std::filesystem::current_path(options.out, error);
    if (error) {
        std::fprintf(stderr, "font_pages: cannot use the folder %s: %s\n", options.out.c_str(), error.message().c_str());
        return 2;
    }
    if (!tkx::g_Kernel->OpenLog("font_pages.log")) {
        std::fprintf(stderr, "font_pages: cannot open the log in %s\n", options.out.c_str());
        return 2;
    }
    const bool ok = Run(options);
    tkx::g_Kernel->m_log->Close();
    std::printf("%s: files under %s\n", ok ? "done" : "failed", options.out.c_str());
    return ok ? 0 : 1;
}
