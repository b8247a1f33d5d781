/*
 * Computes the images of the film, grain and speck effects in memory, then writes them with the
 * text descriptions of the animated ones. Random content comes from a Sequence seeded with a base
 * number plus the frame number, so a frame can be rebuilt alone and in any order. Within a frame
 * the numbers are used up texel by texel, which ties the result to the order in which
 * MakeSquareDds visits texels. WritePostEffectTextures drives everything from a table that pairs
 * each description with its frame generator.
 */
#include "tools/texgen/PostEffectTextures.h"

#include "tools/texgen/DdsWriter.h"
#include "tools/texgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace texgen {

namespace posteffecttextures {

constexpr int kFrameSide = 128;
constexpr int kTileSide = 64;
constexpr int kShiftWidth = 64;
// The byte that stands for no change: the resting level of the shift strip, a zero offset in the
// scratch frames and the base of both noises.
constexpr int kMiddle = 128;

// A small linear congruential generator: the same numbers on every run and platform.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : m_state(seed) {}
    // 0 .. 1.
    float Next()
    {
        // The product is meant to overflow: unsigned arithmetic wraps modulo 2^32, which is the
        // generator's modulus.
        m_state = m_state * 1664525u + 1013904223u;
        // The low 8 bits of such a generator repeat soonest and are dropped. The remaining 24 fit
        // a float exactly, so the result stays below 1 and Next() * 64 truncates to 63 at most.
        return float(m_state >> 8) / float(1u << 24);
    }

private:
    uint32_t m_state;
};

uint8_t Byte(float value)
{
    return uint8_t(std::clamp(int(std::lround(value)), 0, 255));
}

// A32 DDS of the side from a function giving (b, g, r, a) per texel.
std::vector<uint8_t> MakeSquareDds(int side, const std::function<void(int, int, uint8_t*)>& texel)
{
    std::vector<uint8_t> images(size_t(side) * side * 4);
    // Texels are visited row by row from the top, once each. Callbacks that draw random numbers
    // depend on this order, so changing it changes their images.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texel(x, y, &images[(size_t(y) * side + x) * 4]);
    DdsLayout layout;
    layout.width = layout.height = uint32_t(side);
    return MakeDds(layout, images);
}

bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size)
{
    std::error_code error;
    // The error is not looked at here: without the folder the open fails, and the stream then
    // reports false.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(file);
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    return WriteBytes(path, bytes.data(), bytes.size());
}

}  // namespace posteffecttextures

std::vector<uint8_t> MakeFilmFrameDds()
{
    namespace pt = posteffecttextures;
    return pt::MakeSquareDds(pt::kFrameSide, [](int x, int y, uint8_t* bgra) {
        // Distance from the middle on a rounded square: 0 in the middle, 1 at the edges.
        const float half = pt::kFrameSide / 2.0f;
        const float dx = std::fabs(x + 0.5f - half) / half, dy = std::fabs(y + 0.5f - half) / half;
        // The sixth-power norm makes the contours rounded squares. On an axis r is the plain
        // distance, but a corner reaches 2^(1/6), about 1.12, so corners darken sooner than the
        // sides.
        const float r = std::pow(std::pow(dx, 6.0f) + std::pow(dy, 6.0f), 1.0f / 6.0f);
        // Full white holds up to r = 0.75 and the fade takes the outer quarter: r = 0.875 gives
        // light 0.5 and a level of about 148, r = 1 gives 40.
        const float light = std::clamp((1.0f - r) / 0.25f, 0.0f, 1.0f);
        const uint8_t level = pt::Byte(40.0f + 215.0f * light * light * (3.0f - 2.0f * light));
        bgra[0] = bgra[1] = bgra[2] = level;
        bgra[3] = 0xFF;
    });
}

std::vector<uint8_t> MakeFilmShiftBmp()
{
    namespace pt = posteffecttextures;
    pt::Sequence random(86);
    // The film starts at rest: the first texel is the middle grey.
    std::vector<int> levels(pt::kShiftWidth, pt::kMiddle);
    // About 15 texels in 100 leave the middle, and the second number is drawn only for those.
    // Offsets run from -60 to 59, so levels stay within 68 to 187 and need no clamp.
    for (size_t x = 1; x < levels.size(); ++x)
        if (random.Next() < 0.15f)
            levels[x] = pt::kMiddle + int((random.Next() - 0.5f) * 120.0f);
    return MakeBmp(pt::kShiftWidth, 1, [&](int x, int) {
        const uint32_t v = uint32_t(levels[size_t(x)]);
        return 0xFF000000u | v << 16 | v << 8 | v;
    });
}

std::vector<uint8_t> MakeFilmScratchDds(int frame)
{
    namespace pt = posteffecttextures;
    pt::Sequence random(uint32_t(1000 + frame));
    struct Scratch {
        int x;
        int offset;
        int brightness;
    };
    std::vector<Scratch> scratches;
    // Braces evaluate their items from left to right, so column, offset and brightness take their
    // numbers in a fixed order; ordinary call arguments would leave that order open. Columns are 0
    // to 63 and offsets -30 to 29.
    for (int i = 0; i < 3; ++i)
        scratches.push_back({int(random.Next() * pt::kTileSide), int((random.Next() - 0.5f) * 60.0f),
                             int(120 + random.Next() * 135)});
    return pt::MakeSquareDds(pt::kTileSide, [&](int x, int, uint8_t* bgra) {
        int du = pt::kMiddle, brightness = 0;
        // The loop doesn't stop at a match, so when two scratches share a column the later one
        // wins. The row is ignored, which makes each scratch run the full height.
        for (const Scratch& scratch : scratches)
            if (x == scratch.x) {
                du = pt::kMiddle + scratch.offset;
                brightness = scratch.brightness;
            }
        bgra[0] = uint8_t(brightness);
        // Green stays at the middle: a scratch shifts the image sideways only.
        bgra[1] = uint8_t(pt::kMiddle);
        bgra[2] = uint8_t(du);
        bgra[3] = 0xFF;
    });
}

std::vector<uint8_t> MakeNoiseDds(int frame)
{
    namespace pt = posteffecttextures;
    pt::Sequence random(uint32_t(2000 + frame));
    return pt::MakeSquareDds(pt::kTileSide, [&](int, int, uint8_t* bgra) {
        // The grain stays within 25 levels of the middle, 103 to 153.
        bgra[0] = bgra[1] = bgra[2] = pt::Byte(pt::kMiddle + (random.Next() - 0.5f) * 50.0f);
        bgra[3] = 0xFF;
    });
}

std::vector<uint8_t> MakeNoise1Dds(int frame)
{
    namespace pt = posteffecttextures;
    pt::Sequence random(uint32_t(3000 + frame));
    return pt::MakeSquareDds(pt::kTileSide, [&](int, int, uint8_t* bgra) {
        const float speck = random.Next();
        // One number decides all three cases: about 1 % of the texels turn dark and 0.5 % bright,
        // or some 41 and 20 of the 4096.
        const int level = speck < 0.01f ? 40 : speck > 0.995f ? 230 : pt::kMiddle;
        bgra[0] = bgra[1] = bgra[2] = uint8_t(level);
        bgra[3] = 0xFF;
    });
}

std::string MakePostEffectAnimation(const char* framePattern, int framesPerSecond)
{
    // The pattern goes in unescaped, so it must be valid as XML text.
    return std::string("<!-- TKX_SHADER -->\n"
                       "<Ini>\n"
                       "    <Section name=\"MAPS\">\n"
                       "        <Key name=\"FPS\">") +
           std::to_string(framesPerSecond) +
           "</Key>\n"
           "        <Key name=\"FRAME\">" +
           framePattern +
           "</Key>\n"
           "        <Key name=\"LOOPED\">1</Key>\n"
           "    </Section>\n"
           "</Ini>\n";
}

bool WritePostEffectTextures(const std::string& dataFolder)
{
    namespace pt = posteffecttextures;
    const std::filesystem::path textures = std::filesystem::path(dataFolder) / "textures";
    const std::filesystem::path film = textures / "OldFilm";
    bool written = pt::WriteBytes(film / "Frame.dds", MakeFilmFrameDds());
    // The write stands before the && so that it still runs after an earlier failure; the same
    // holds for the writes below.
    written = pt::WriteBytes(film / "Shift.bmp", MakeFilmShiftBmp()) && written;
    struct Animation {
        std::filesystem::path description;
        const char* pattern;
        std::string stem;
        std::vector<uint8_t> (*frame)(int);
        int framesPerSecond;
    };
    // The pattern is only text for the description, while the stem names the files written, so the
    // two must be changed together.
    const Animation animations[] = {
        {film / "Scrach_dsdt.shader", "data/textures/OldFilm/Scrach_dsdt%%.dds", "OldFilm/Scrach_dsdt",
         &MakeFilmScratchDds, 12},
        {textures / "Noise.shader", "data/textures/Noise%%.dds", "Noise", &MakeNoiseDds, 24},
        {textures / "Noise1.shader", "data/textures/Noise1_%%.dds", "Noise1_", &MakeNoise1Dds, 8},
    };
    for (const Animation& animation : animations) {
        const std::string description = MakePostEffectAnimation(animation.pattern, animation.framesPerSecond);
        written = pt::WriteBytes(animation.description, description.data(), description.size()) && written;
        // The fixed "0" gives two-digit names such as Noise03.dds, which holds only while
        // kPostEffectFrames is at most 10.
        for (int frame = 0; frame < kPostEffectFrames; ++frame)
            written = pt::WriteBytes(textures / (animation.stem + "0" + std::to_string(frame) + ".dds"),
                                     animation.frame(frame)) &&
                      written;
    }
    return written;
}

}  // namespace texgen
