#include "tools/texgen/ModelTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace {

constexpr int kPatternSize = 64;
constexpr int kLogoSize = 32;
constexpr int kAttenuationSize = 256;
constexpr int kFlareSize = 64;
constexpr int kFlareCount = 6;

uint32_t Grey(int level)
{
    const auto v = uint32_t(std::clamp(level, 0, 255));
    return 0xFF000000u | v << 16 | v << 8 | v;
}

uint32_t Shade(uint32_t colour, float factor)
{
    const auto channel = [&](int shift) {
        return uint32_t(std::clamp(float((colour >> shift) & 0xFF) * factor, 0.0f, 255.0f)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Planks with dark seams and a frame, the crate's and the rover's.
PixelFunction Planks(uint32_t colour)
{
    return [colour](int x, int y) {
        if (x < 4 || y < 4 || x >= kPatternSize - 4 || y >= kPatternSize - 4)
            return Shade(colour, 0.5f);
        if (y % 16 == 0)
            return Shade(colour, 0.65f);
        return Shade(colour, 0.9f + 0.1f * float((x * 7 + y * 3) % 5) / 4.0f);
    };
}

PixelFunction Checker(uint32_t a, uint32_t b, int cell)
{
    return [=](int x, int y) { return ((x / cell + y / cell) % 2) ? a : b; };
}

// A disc in the logo's colour on a clear ground, with a notch per logo number.
PixelFunction Logo(int number)
{
    static const uint32_t kColours[4] = {0xFFD02020u, 0xFF2060D0u, 0xFF20A040u, 0xFFD0B020u};
    return [number](int x, int y) {
        const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r > 14.0f)
            return 0x00000000u;
        const bool notch = y > 12 && y < 19 && x > 4 + 6 * number && x < 8 + 6 * number;
        return notch ? 0xFFFFFFFFu : kColours[number];
    };
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Blades of uneven height on a clear ground, lighter toward their tips (row 0 is the top). The
// clear texels carry the blades' colour: filtered and mip-mapped, the edges of the blades then
// blend their own colour, not black, and the alpha test passes no dark fringe. The last row is
// clear too: the texture wraps, and the top edge of a tuft, filtered with the bottom row, would
// show the roots as specks above the tips.
uint32_t TuftPixel(int x, int y)
{
    const int blade = x / 6;
    const int tip = 4 + (blade * 37 % 11) * 2;
    const uint32_t colour = Shade(0xFFA0D070u, 1.0f - 0.5f * float(std::max(y, tip)) / float(kPatternSize));
    const bool clear = x % 6 > 3 || y < tip || y == kPatternSize - 1;
    return clear ? colour & 0x00FFFFFFu : colour;
}

// The hauler cabin's masks of custom skins: red, green and blue pick the skin's first, second and
// third colour, black keeps the paint. The trade mask paints three stripes inside the frame of
// the planks; the war mask blotches of the three colours.
uint32_t TradeMaskPixel(int x, int y)
{
    if (x < 4 || y < 4 || x >= kPatternSize - 4 || y >= kPatternSize - 4)
        return 0xFF000000u;
    const uint32_t stripes[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    return stripes[(y - 4) * 3 / (kPatternSize - 8)];
}

uint32_t WarMaskPixel(int x, int y)
{
    const uint32_t blotches[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u};
    const int cell = (x / 16) * 5 + (y / 16) * 3 + ((x / 8 + y / 8) % 2);
    return blotches[cell % 4];
}

}  // namespace

uint8_t AttenuationAt(float distance)
{
    const float t = std::clamp(1.0f - distance / (kAttenuationSize / 2.0f), 0.0f, 1.0f);
    return uint8_t(std::lround(255.0f * t * t));
}

bool WriteModelTextures(const std::string& dataFolder)
{
    const std::filesystem::path data(dataFolder);
    const std::filesystem::path demo = data / "models" / "demo";
    struct Pattern {
        const char* name;
        PixelFunction pixel;
    };
    const Pattern patterns[] = {
        {"crate.tga", Planks(0xFFB08040u)},
        {"rover_a.tga", Planks(0xFF708050u)},
        {"rover_b.tga", Planks(0xFF905030u)},
        {"rover_wheel.tga", Checker(0xFF202020u, 0xFF404040u, 8)},
        {"rover_bump.tga", [](int x, int) { return Grey(128 + ((x / 4) % 2 ? 40 : -40)); }},
        {"walker.tga", Checker(0xFF6080A0u, 0xFF405070u, 16)},
        {"tree.tga", [](int x, int y) { return Shade(0xFF308030u, 0.7f + 0.3f * float((x ^ y) % 7) / 6.0f); }},
        {"grass.tga", [](int x, int y) { return (x % 8 < 2 && y > 8) ? 0xFF40A030u : 0x00000000u; }},
        {"road.tga", [](int x, int) { return (x > 30 && x < 34) ? 0xFFE0E0E0u : 0xFF505050u; }},
    };
    bool written = true;
    for (const Pattern& pattern : patterns)
        written = WriteFile(demo / pattern.name, MakeTga(kPatternSize, kPatternSize, pattern.pixel)) && written;
    const std::filesystem::path hauler = data / "models" / "vehicles" / "hauler";
    written = WriteFile(hauler / "cabin_mt.tga", MakeTga(kPatternSize, kPatternSize, TradeMaskPixel)) && written;
    written = WriteFile(hauler / "cabin_mw.tga", MakeTga(kPatternSize, kPatternSize, WarMaskPixel)) && written;
    written = WriteFile(data / "models" / "grass" / "tuft.tga", MakeTga(kPatternSize, kPatternSize, TuftPixel)) && written;
    for (int logo = 0; logo < 4; ++logo)
        written = WriteFile(data / "models" / "Logos" / ("logo" + std::to_string(logo) + ".tga"),
                            MakeTga(kLogoSize, kLogoSize, Logo(logo))) &&
                  written;
    const auto attenuation = [](int x, int y) {
        const float dx = float(x) + 0.5f - kAttenuationSize / 2.0f, dy = float(y) + 0.5f - kAttenuationSize / 2.0f;
        return Grey(AttenuationAt(std::sqrt(dx * dx + dy * dy)));
    };
    written = WriteFile(data / "textures" / "attenuation_256.tga", MakeTga(kAttenuationSize, kAttenuationSize, attenuation)) &&
              written;
    for (int flare = 0; flare < kFlareCount; ++flare) {
        const float radius = 8.0f + 4.0f * float(flare);
        const auto glow = [radius](int x, int y) {
            const float dx = float(x) + 0.5f - kFlareSize / 2.0f, dy = float(y) + 0.5f - kFlareSize / 2.0f;
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / radius, 0.0f, 1.0f);
            return Grey(int(std::lround(255.0f * t * t)));
        };
        written = WriteFile(data / "fx" / ("flare" + std::to_string(flare) + ".bmp"), MakeBmp(kFlareSize, kFlareSize, glow)) &&
                  written;
    }
    return written;
}

}  // namespace texgen
