/*
 * Draws the loading screen's pictures from integer texel coordinates and writes them as TGA files
 * below the data folder. ScenePixel paints a splash from a Scene's colours, Luminance turns the
 * same picture into its grey twin, and MapPixel reuses the colours for the small map; overlays,
 * bar frame and brush have functions of their own. WriteLoadingTextures goes on to the next
 * picture after a failed write and reports whether all of them succeeded.
 */
#include "tools/texgen/LoadingTextures.h"

#include "tools/texgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace {

constexpr int kSplashWidth = 256, kSplashHeight = 192;
constexpr int kMapSize = 64;
constexpr int kBrushSize = 64;

// The parts aren't masked: a value above 255 would spill into the next channel.
constexpr uint32_t Opaque(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// The grey of the colour's luminance, alpha kept.
uint32_t Luminance(uint32_t colour)
{
    const int r = int(colour >> 16 & 0xFF), g = int(colour >> 8 & 0xFF), b = int(colour & 0xFF);
    // The weights add up to 1000, so white stays 255 and no result leaves a byte; 235, 190, 120
    // gives 195475 / 1000 = 195.
    const int y = (r * 299 + g * 587 + b * 114) / 1000;
    return (colour & 0xFF000000u) | uint32_t(y) << 16 | uint32_t(y) << 8 | uint32_t(y);
}

// One scene: sky bands, a sun, two ranges of hills and a road into the valley.
struct Scene {
    // The scenes below fill these fields by position, so a new order here has to be followed
    // there.
    uint32_t skyTop, skyBottom, sun, farHills, nearHills, ground, road;
    float sunX, sunY;
};

constexpr Scene kDemoValley = {Opaque(70, 120, 190), Opaque(235, 190, 120), Opaque(255, 235, 170), Opaque(150, 110, 90),
                               Opaque(190, 140, 80), Opaque(215, 175, 105), Opaque(70, 60, 55), 190, 70};
constexpr Scene kIronPass = {Opaque(30, 40, 80), Opaque(120, 90, 120), Opaque(230, 230, 250), Opaque(60, 70, 90),
                             Opaque(90, 95, 100), Opaque(120, 120, 115), Opaque(45, 45, 50), 60, 50};
constexpr Scene kBase = {Opaque(90, 70, 60), Opaque(200, 120, 70), Opaque(250, 200, 120), Opaque(110, 80, 60),
                         Opaque(80, 70, 65), Opaque(160, 120, 80), Opaque(60, 55, 50), 128, 95};

// The band of the sky between its two colours, in eight steps.
uint32_t SkyBand(const Scene& scene, int y, int horizon)
{
    // The horizon is at row 120, so a step is 15 rows: row 50 gives floor(3.33) / 8 = 0.375. The
    // last step is 7/8, a little short of skyBottom.
    const float t = std::floor(8.0f * float(y) / float(horizon)) / 8.0f;
    const auto mix = [t](uint32_t a, uint32_t b, int shift) {
        return int(std::lround(float(a >> shift & 0xFF) * (1 - t) + float(b >> shift & 0xFF) * t));
    };
    return Opaque(mix(scene.skyTop, scene.skyBottom, 16), mix(scene.skyTop, scene.skyBottom, 8),
               mix(scene.skyTop, scene.skyBottom, 0));
}

uint32_t ScenePixel(const Scene& scene, int x, int y)
{
    const int horizon = kSplashHeight * 5 / 8;
    const float fx = float(x);
    // Rows count downward, so subtracting raises a hill. The far crest stays between rows 70 and
    // 114, the near one between 96 and 114.
    const float farHill = float(horizon) - 28 - 14 * std::sin(fx * 0.035f) - 8 * std::sin(fx * 0.09f + 1);
    const float nearHill = float(horizon) - 6 - 18 * std::fabs(std::sin(fx * 0.018f + 0.6f));
    const float depth = float(y - horizon) / float(kSplashHeight - horizon);
    // Half the road's width, from 3 at the horizon to about 72 at the bottom row.
    const float roadHalf = 3 + 70 * depth;
    // The tests run from front to back and the first hit wins: hills hide the sun, and the sky
    // takes what is left. Moving the sun's test up would draw it over the hills.
    if (y >= horizon)
        return std::fabs(fx - kSplashWidth / 2.0f) < roadHalf ? scene.road : scene.ground;
    if (float(y) >= nearHill)
        return scene.nearHills;
    if (float(y) >= farHill)
        return scene.farHills;
    const float dx = fx - scene.sunX, dy = float(y) - scene.sunY;
    if (dx * dx + dy * dy < 14 * 14)
        return scene.sun;
    return SkyBand(scene, y, horizon);
}

// The level seen from above: ground, a road crossing it and a river.
uint32_t MapPixel(const Scene& scene, int x, int y)
{
    // The road is tested before the river, so it stays unbroken where the two diagonals cross.
    if (std::abs(x - y) < 3)
        return scene.road;
    if (std::abs(x + y - kMapSize) < 4)
        return scene.skyTop;
    return (x / 16 + y / 16) % 2 ? scene.ground : scene.nearHills;
}

// A dark band with an orange stripe at its inner edge; top is the stripe's side.
uint32_t OverlayPixel(int, int y, int height, bool stripeAtBottom)
{
    // Counts rows from the striped side: with a height of 16 and the stripe at the bottom, rows 13
    // to 15 give 2 to 0.
    const int edge = stripeAtBottom ? height - 1 - y : y;
    if (edge < 3)
        return 0xFFE08A2Au;
    return 0xE0181410u;
}

// The frame around the bar: opaque rim, open inside.
uint32_t BarFramePixel(int x, int y, int width, int height)
{
    const bool rim = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
    return rim ? 0xFFC8A060u : 0x00000000u;
}

uint32_t BrushPixel(int x, int y)
{
    const float centre = (kBrushSize - 1) / 2.0f;
    // The centre falls between texels, so the four brightest are 0.022 away from it and reach 249.
    // The corners lie beyond 1 and clamp to 0.
    const float distance = std::hypot(float(x) - centre, float(y) - centre) / (kBrushSize / 2.0f);
    const int blue = int(std::lround(255.0f * std::clamp(1.0f - distance, 0.0f, 1.0f)));
    return 0xFF000000u | uint32_t(blue);
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool WriteScenePair(const std::filesystem::path& folder, const std::string& stem, const Scene& scene)
{
    const auto colour = [&](int x, int y) { return ScenePixel(scene, x, y); };
    const auto grey = [&](int x, int y) { return Luminance(ScenePixel(scene, x, y)); };
    const bool written = Write(folder / (stem + ".tga"), MakeTga(kSplashWidth, kSplashHeight, colour));
    // The write stands to the left of &&, so the grey picture is tried even when the coloured one
    // failed.
    return Write(folder / (stem + "_bw.tga"), MakeTga(kSplashWidth, kSplashHeight, grey)) && written;
}

}  // namespace

bool WriteLoadingTextures(const std::string& dataFolder)
{
    const std::filesystem::path levels = std::filesystem::path(dataFolder) / "if" / "LevelInfo";
    const std::filesystem::path loading = std::filesystem::path(dataFolder) / "if" / "loading";
    bool written = WriteScenePair(levels, "demo_splash", kDemoValley);
    written = WriteScenePair(levels, "demo2_splash", kIronPass) && written;
    written = WriteScenePair(loading, "intermission_splash", kBase) && written;
    for (const auto& [stem, scene] : {std::pair{"demo_map", kDemoValley}, std::pair{"demo2_map", kIronPass}})
        written = Write(levels / (std::string(stem) + ".tga"),
                        MakeTga(kMapSize, kMapSize, [&](int x, int y) { return MapPixel(scene, x, y); })) &&
                  written;
    written = Write(loading / "top_overlay.tga",
                    MakeTga(256, 16, [](int x, int y) { return OverlayPixel(x, y, 16, true); })) &&
              written;
    written = Write(loading / "bottom_overlay_bg.tga",
                    MakeTga(256, 16, [](int x, int y) { return OverlayPixel(x, y, 16, false); })) &&
              written;
    written = Write(loading / "bottom_overlay.tga",
                    MakeTga(128, 16, [](int x, int y) { return BarFramePixel(x, y, 128, 16); })) &&
              written;
    return Write(loading / "visibility_circle.tga", MakeTga(kBrushSize, kBrushSize, BrushPixel)) && written;
}

}  // namespace texgen
