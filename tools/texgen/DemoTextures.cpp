/*
 * Paints the demo textures from formulas and constants and saves them under the data folder. The
 * Make functions build their bytes in memory and touch no file: some fill an image buffer and pass
 * it with a layout to MakeDds, others give a pixel function to MakeArgbDds or MakeTga.
 * WriteDemoTextures runs them, saves the results through WriteFile, then calls the other
 * generators on the same folder. A failed write doesn't stop the later ones; it only makes the
 * final result false.
 */
#include "tools/texgen/DemoTextures.h"

#include "tools/texgen/CinemaIcons.h"
#include "tools/texgen/DdsWriter.h"
#include "tools/texgen/DialogArt.h"
#include "tools/texgen/GarageIcons.h"
#include "tools/texgen/HudIcons.h"
#include "tools/texgen/MenuLogo.h"
#include "tools/texgen/MissionIcons.h"
#include "tools/texgen/QuestIcons.h"
#include "tools/texgen/SortArrowIcons.h"
#include "tools/texgen/ImageFiles.h"
#include "tools/texgen/LightTextures.h"
#include "tools/texgen/LoadingTextures.h"
#include "tools/texgen/ModelTextures.h"
#include "tools/texgen/ParticleTextures.h"
#include "tools/texgen/PostEffectTextures.h"
#include "tools/texgen/TraceTextures.h"
#include "tools/texgen/UiTextures.h"
#include "tools/texgen/WaterTextures.h"
#include "tools/texgen/WeatherTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace {

// Halving 512 nine times gives 1, so the ten levels of kMipsLevels end at a single texel. The two
// constants have to change together.
constexpr uint32_t kMipsSize = 512;
constexpr uint32_t kFrameSize = 32;
// Has to divide kFrameSize evenly for the columns to cover the square: 32 / 4 gives 8 texels to a
// frame.
constexpr int kFrames = 4;
constexpr int kCursorSize = 32;

// The arrow: a triangle with its tip at (1, 1) and a slanted stem below it.
bool InCursorArrow(int x, int y)
{
    // MakeCursorDds also asks about the neighbours of border texels, so coordinates of -1 and 32
    // do arrive here and count as outside.
    if (x < 0 || y < 0 || x >= kCursorSize || y >= kCursorSize)
        return false;
    // The right edge moves 2 texels for every 3 rows, in whole numbers: row 1 holds only x = 1,
    // row 20 reaches x = 13 (3 * 12 = 36 <= 38).
    const bool head = y >= 1 && y <= 20 && x >= 1 && 3 * (x - 1) <= 2 * (y - 1);
    // The stem is 5 texels wide and shifts right by one every second row, from x = 5..9 at y = 14
    // to x = 11..15 at y = 27.
    const int stemLeft = 5 + (y - 14) / 2;
    const bool stem = y >= 14 && y <= 27 && x >= stemLeft && x <= stemLeft + 4;
    return head || stem;
}

// Creates the missing parent folders and replaces an existing file. The folder error is not
// examined here: if the folder is missing, the stream fails to open, the write does nothing and
// the stream's state gives false.
bool WriteFile(const std::filesystem::path& path, const void* data, size_t size)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

}  // namespace

// Red, orange, yellow, green, cyan, blue, violet, magenta, white, grey.
const uint16_t kMipsColours[kMipsLevels] = {0xF800, 0xFBE0, 0xFFE0, 0x07E0, 0x07FF,
                                            0x001F, 0x801F, 0xF81F, 0xFFFF, 0x8410};

std::vector<uint8_t> MakeMipsDds()
{
    std::vector<uint8_t> images;
    for (uint32_t level = 0; level < kMipsLevels; ++level) {
        const uint32_t size = kMipsSize >> level;
        // DXT1 stores whole 4 x 4 blocks, so sizes round up: level 0 has 128 * 128 = 16384 blocks,
        // while levels 8 and 9 (2 and 1 texels wide) still take one block each.
        const uint32_t blocks = ((size + 3) / 4) * ((size + 3) / 4);
        for (uint32_t block = 0; block < blocks; ++block)
            AppendFlatDxt1Block(images, kMipsColours[level]);
    }
    DdsLayout layout;
    layout.width = layout.height = kMipsSize;
    layout.levels = kMipsLevels;
    layout.fourCC = FourCC('D', 'X', 'T', '1');
    return MakeDds(layout, images);
}

std::vector<uint8_t> MakeFrameDds(int frame)
{
    std::vector<uint8_t> images;
    // Multiplying before dividing gives the left edge of the column: frame 1 starts at 8, frame 3
    // at 24. A frame of 4 would start at 32, past the square, and leave it all dark.
    const uint32_t column = uint32_t(frame) * kFrameSize / kFrames;
    for (uint32_t y = 0; y < kFrameSize; ++y) {
        for (uint32_t x = 0; x < kFrameSize; ++x) {
            const bool lit = x >= column && x < column + kFrameSize / kFrames;
            // Blue comes first in memory, which matches the default masks of DdsLayout when a
            // texel is read as a little-endian 32-bit value.
            const uint8_t bgra[4] = {uint8_t(lit ? 0x40 : 0x20), uint8_t(lit ? 0xC0 : 0x20), uint8_t(lit ? 0xFF : 0x30),
                                     0xFF};
            images.insert(images.end(), bgra, bgra + 4);
        }
    }
    DdsLayout layout;
    layout.width = layout.height = kFrameSize;
    return MakeDds(layout, images);
}

std::string MakeAnimationDescription()
{
    // The two percent signs in FRAME stand where the frame files written by WriteDemoTextures have
    // their two digits, so this pattern and those names have to be changed together.
    return "<!-- TKX_SHADER -->\n"
           "<Ini>\n"
           "    <Section name=\"MAPS\">\n"
           "        <Key name=\"FPS\">10</Key>\n"
           "        <Key name=\"FRAME\">data/textures/flag%%.dds</Key>\n"
           "        <Key name=\"LOOPED\">1</Key>\n"
           "    </Section>\n"
           "</Ini>\n";
}

std::vector<uint8_t> MakeCursorDds()
{
    std::vector<uint8_t> images;
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const bool inside = InCursorArrow(x, y);
            // A texel belongs to the outline when at least one of its four direct neighbours is
            // outside; diagonal neighbours don't count. The tip (1, 1) is black because (0, 1) is
            // outside.
            const bool edge = inside && !(InCursorArrow(x - 1, y) && InCursorArrow(x + 1, y) &&
                                          InCursorArrow(x, y - 1) && InCursorArrow(x, y + 1));
            const uint8_t level = edge ? 0x00 : 0xFF;
            const uint8_t bgra[4] = {level, level, level, uint8_t(inside ? 0xFF : 0x00)};
            images.insert(images.end(), bgra, bgra + 4);
        }
    }
    DdsLayout layout;
    layout.width = layout.height = kCursorSize;
    return MakeDds(layout, images);
}

std::vector<uint8_t> MakeCrosshairDds()
{
    constexpr int kCentre = kCursorSize / 2, kGap = 3, kArm = 12;
    return MakeArgbDds(kCursorSize, kCursorSize, [](int x, int y) {
        const int dx = std::abs(x - kCentre), dy = std::abs(y - kCentre);
        // Each arm is 3 texels wide and covers distances 4 to 12 from the centre texel 16, so the
        // upper one fills rows 4..12 and the lower one rows 20..28.
        const bool arm = (dx <= 1 && dy > kGap && dy <= kArm) || (dy <= 1 && dx > kGap && dx <= kArm);
        const bool core = dx == 0 || dy == 0;
        return arm ? (core ? 0xFFFFFFFFu : 0xFF000000u) : 0x00000000u;
    });
}

std::vector<uint8_t> MakeMenuDecalDds()
{
    constexpr float kCentre = kMenuDecalSize / 2.0f, kEdge = 1.5f;
    struct Drop {
        float x, y, radius;
    };
    constexpr Drop kDrops[] = {{9, 14, 3.0f}, {54, 11, 2.5f}, {57, 47, 3.5f}, {12, 52, 2.0f}, {33, 4, 2.0f}};
    return MakeArgbDds(kMenuDecalSize, kMenuDecalSize, [=](int x, int y) {
        const float dx = float(x) + 0.5f - kCentre, dy = float(y) + 0.5f - kCentre;
        // The outline below uses whole multiples of this angle, 5 and 9, so it closes without a
        // step where atan2 jumps from pi to -pi. A fractional multiple would leave a notch on the
        // left side.
        const float angle = std::atan2(dy, dx);
        // Past the edge of the blot, negative inside it.
        const float edge = 17.0f + 4.0f * std::sin(5 * angle) + 2.5f * std::sin(9 * angle + 1);
        float outside = std::sqrt(dx * dx + dy * dy) - edge;
        for (const Drop& drop : kDrops) {
            const float ddx = float(x) + 0.5f - drop.x, ddy = float(y) + 0.5f - drop.y;
            // The smallest signed distance wins, which joins the drops and the blot into one shape
            // with the same soft edge.
            outside = std::min(outside, std::sqrt(ddx * ddx + ddy * ddy) - drop.radius);
        }
        // The fade is centred on the outline and kEdge texels wide: alpha is 1 at 0.75 inside, 0.5
        // on the outline and 0 at 0.75 outside.
        const float alpha = std::clamp(0.5f - outside / kEdge, 0.0f, 1.0f);
        return uint32_t(alpha * 230.0f + 0.5f) << 24 | 0x00501A12u;
    });
}

std::vector<uint8_t> MakeWindowIconTga()
{
    constexpr int kSide = 32;
    return MakeTga(kSide, kSide, [](int x, int y) {
        // A rail over a sand ground: two dark stripes crossed by sleepers.
        const bool rail = (x >= 9 && x <= 11) || (x >= 20 && x <= 22);
        const bool sleeper = x >= 6 && x <= 25 && y % 8 >= 5;
        // Tested before the sleepers, so the rails stay unbroken where the two cross.
        if (rail)
            return 0xFF303438u;
        return sleeper ? 0xFF7A5230u : 0xFFD8B070u;
    });
}

std::vector<uint8_t> MakeShoreWaveDds()
{
    constexpr int kWidth = 64, kHeight = 32;
    return MakeArgbDds(kWidth, kHeight, [](int x, int y) {
        const float v = (float(y) + 0.5f) / float(kHeight);
        // Four whole waves fit in the width, so the ripple continues without a seam when the
        // texture repeats along u. It stays between 0.7 and 1.
        const float ripple = 0.85f + 0.15f * std::sin(float(x) * 6.2831853f / float(kWidth) * 4.0f);
        const float band = 1.0f - std::fabs(2.0f * v - 1.0f);
        // The factor 1.6 pushes the middle past 1 even in a ripple's trough: in row 15 the band is
        // 0.96875, and 0.96875 * 1.6 * 0.7 is about 1.09, clamped to opaque.
        const float alpha = std::clamp(band * 1.6f * ripple, 0.0f, 1.0f);
        return uint32_t(alpha * 255.0f + 0.5f) << 24 | 0x00FFFFFFu;
    });
}

std::vector<uint8_t> MakeFakeLightmapDds()
{
    return MakeArgbDds(4, 4, [](int, int) { return kFakeLightmapTexel; });
}

const uint32_t kLobbyCubeFaces[6] = {0xFF8C8C96u, 0xFF96968Cu, 0xFFC8DCF0u, 0xFF50463Cu, 0xFF8C968Cu, 0xFF968C8Cu};

std::vector<uint8_t> MakeLobbyCubeDds()
{
    std::vector<uint8_t> images;
    for (const uint32_t face : kLobbyCubeFaces) {
        // Splits the ARGB constant from its low byte up, which gives the blue, green, red, alpha
        // order of the other uncompressed images.
        const uint8_t bgra[4] = {uint8_t(face), uint8_t(face >> 8), uint8_t(face >> 16), uint8_t(face >> 24)};
        for (uint32_t texel = 0; texel < kLobbyCubeSize * kLobbyCubeSize; ++texel)
            images.insert(images.end(), bgra, bgra + 4);
    }
    DdsLayout layout;
    layout.width = layout.height = kLobbyCubeSize;
    layout.shape = DdsShape::Cube;
    return MakeDds(layout, images);
}

bool WriteDemoTextures(const std::string& dataFolder)
{
    const std::filesystem::path folder(dataFolder);
    const std::vector<uint8_t> mips = MakeMipsDds();
    bool written = WriteFile(folder / "mips.dds", mips.data(), mips.size());
    const std::string description = MakeAnimationDescription();
    // The write stands to the left of && so that it runs even after an earlier failure. With
    // written first, short-circuiting would skip the file; the calls below keep the same order for
    // that reason.
    written = WriteFile(folder / "textures" / "flag.anim", description.data(), description.size()) && written;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::vector<uint8_t> image = MakeFrameDds(frame);
        // The fixed zero gives two-digit names only while the frame number has one digit, so this
        // holds for up to ten frames.
        const std::string name = "flag0" + std::to_string(frame) + ".dds";
        written = WriteFile(folder / "textures" / name, image.data(), image.size()) && written;
    }
    const std::vector<uint8_t> wave = MakeShoreWaveDds();
    written = WriteFile(folder / "textures" / "shore" / "wave.dds", wave.data(), wave.size()) && written;
    const std::vector<uint8_t> cursor = MakeCursorDds();
    written = WriteFile(folder / "cursors" / "default.dds", cursor.data(), cursor.size()) && written;
    const std::vector<uint8_t> crosshair = MakeCrosshairDds();
    written = WriteFile(folder / "cursors" / "crosshair" / "crosshair.dds", crosshair.data(), crosshair.size()) && written;
    const std::vector<uint8_t> decal = MakeMenuDecalDds();
    written = WriteFile(folder / "if" / "art" / "menu_decal.dds", decal.data(), decal.size()) && written;
    const std::vector<uint8_t> icon = MakeWindowIconTga();
    written = WriteFile(folder / "icon.tga", icon.data(), icon.size()) && written;
    const std::vector<uint8_t> lightmap = MakeFakeLightmapDds();
    written = WriteFile(folder / "models" / "textures" / "fakelightmap.dds", lightmap.data(), lightmap.size()) && written;
    const std::vector<uint8_t> cube = MakeLobbyCubeDds();
    written = WriteFile(folder / "models" / "textures" / "lobbycube.dds", cube.data(), cube.size()) && written;
    const std::vector<uint8_t> art = MakeDialogArtDds();
    written = WriteFile(folder / "if" / "art" / "depot.dds", art.data(), art.size()) && written;
    written = WriteParticleTextures(dataFolder) && written;
    written = WritePostEffectTextures(dataFolder) && written;
    written = WriteModelTextures(dataFolder) && written;
    written = WriteWeatherTextures(dataFolder) && written;
    written = WriteLightTextures(dataFolder) && written;
    written = WriteTraceTextures(dataFolder) && written;
    written = WriteWaterTextures(dataFolder) && written;
    written = WriteLoadingTextures(dataFolder) && written;
    written = WriteGarageIcons(dataFolder) && written;
    written = WriteHudIcons(dataFolder) && written;
    written = WriteCinemaIcons(dataFolder) && written;
    written = WriteQuestIcons(dataFolder) && written;
    written = WriteMissionIcons(dataFolder) && written;
    written = WriteSortArrowIcons(dataFolder) && written;
    written = WriteMenuLogo(dataFolder) && written;
    return WriteUiTextures(dataFolder) && written;
}

}  // namespace texgen
