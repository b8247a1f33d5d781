/*
 * Paints the cloud, star and water ripple pictures from hashes and tileable noise with fixed
 * seeds, so each run gives the same texels. Clouds and ripples are computed directly in the
 * function given to MakeTga, while the stars are first scattered into a buffer that this function
 * then reads. WriteWeatherTextures makes the pictures one after another and writes each through
 * WriteBytes; a failed file makes the result false but doesn't stop the others.
 */
#include "tools/texgen/WeatherTextures.h"

#include "tools/texgen/ImageFiles.h"
#include "tools/texgen/TextureNoise.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace weathertextures {

// The sky dome is a low ceiling seen at grazing angles near the horizon, where one texel spans
// several pixels across the view: stars of one texel of a fine map stay points there.
constexpr int kStarsSide = 2048;
constexpr int kStarCount = 10240;
constexpr int kMiddle = 128;

// The value is clamped but alpha is not: it must already be 0 to 255, as it is shifted straight
// into the top byte.
uint32_t Grey(int value, int alpha = 255)
{
    const auto v = uint32_t(std::clamp(value, 0, 255));
    return uint32_t(alpha) << 24 | v << 16 | v << 8 | v;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace weathertextures

std::vector<uint8_t> MakeCloudsTga(int t)
{
    // The share of the sky under cloud, by time of day.
    constexpr float kCover[] = {0.45f, 0.5f, 0.45f, 0.3f};
    const float cover = kCover[std::clamp(t, 0, 3)];
    return MakeTga(kCloudsSide, kCloudsSide, [&](int x, int y) {
        const float n = Fractal(float(x), float(y), kCloudsSide, 11u + uint32_t(t) * 7u);
        // Noise below 1 - cover is clear sky and stays at the middle grey; the rest is stretched
        // to 0 to 1. With cover 0.5, noise of 0.75 gives 0.5 and a grey of 128 + 55 = 183; the
        // brightest cloud is 238.
        const float cloud = std::clamp((n - (1.0f - cover)) / cover, 0.0f, 1.0f);
        return weathertextures::Grey(weathertextures::kMiddle + int(std::lround(cloud * 110.0f)));
    });
}

std::vector<uint8_t> MakeStarsTga()
{
    // Opaque black to start with. Stars fall in random order, while MakeTga asks for texels by
    // position, hence the buffer. When two stars hit one texel, the later one replaces the
    // earlier.
    std::vector<uint32_t> texels(size_t(weathertextures::kStarsSide) * weathertextures::kStarsSide, 0xFF000000u);
    for (uint32_t i = 0; i < weathertextures::kStarCount; ++i) {
        const uint32_t h = Hash(i, 17u, 3u);
        const int x = int(h % weathertextures::kStarsSide);
        const int y = int(Hash(i, 29u, 5u) % weathertextures::kStarsSide);
        // The range is 140 to 255, so the colour shifts below need no clamp.
        const int brightness = 140 + int((h >> 16) % 116);
        // A few stars are tinted blue or yellow.
        const int tint = int((h >> 24) % 3);
        // Tint 1 lowers red, which leaves a bluish star, and tint 2 lowers blue, which leaves a
        // yellowish one; 0 stays white. A brightness of 200 lowers the channel to 150.
        const uint32_t r = uint32_t(tint == 1 ? brightness * 3 / 4 : brightness);
        const uint32_t b = uint32_t(tint == 2 ? brightness * 3 / 4 : brightness);
        texels[size_t(y) * weathertextures::kStarsSide + size_t(x)] = 0xFF000000u | r << 16 | uint32_t(brightness) << 8 | b;
    }
    return MakeTga(weathertextures::kStarsSide, weathertextures::kStarsSide,
                   [&](int x, int y) { return texels[size_t(y) * weathertextures::kStarsSide + size_t(x)]; });
}

// Adding side before the remainder keeps x = -1 from going negative: it becomes side - 1, and x =
// side becomes 0, so slopes at the edges match the opposite edge.
std::vector<uint8_t> MakeWaterTga(int side, uint32_t seed)
{
    // The slope of the tileable ripples (central differences, wrapping), around 128.
    const auto height = [&](int x, int y) { return Fractal(float((x + side) % side), float((y + side) % side), side, seed); };
    return MakeTga(side, side, [&](int x, int y) {
        // The factor side makes the slope relative to the whole tile. At side 64, a height
        // difference of 0.03 gives 0.48 and is stored as 189; slopes beyond -1 to 1 are cut off.
        const float dx = (height(x + 1, y) - height(x - 1, y)) * float(side) * 0.25f;
        const float dy = (height(x, y + 1) - height(x, y - 1)) * float(side) * 0.25f;
        const auto encode = [](float slope) { return uint32_t(std::clamp(int(std::lround(128.0f + slope * 127.0f)), 0, 255)); };
        return 0xFF0000FFu | encode(dx) << 16 | encode(dy) << 8;
    });
}

bool WriteWeatherTextures(const std::string& dataFolder)
{
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "weatherTexs";
    bool written = true;
    // The four passes match the entries of kCloudsTimes and of the cover table in MakeCloudsTga; a
    // new time of day needs all three changed.
    for (int t = 0; t < 4; ++t)
        written = weathertextures::WriteBytes(folder / (std::string("clouds_") + kCloudsTimes[t] + ".tga"), MakeCloudsTga(t)) && written;
    written = weathertextures::WriteBytes(folder / "stars.tga", MakeStarsTga()) && written;
    written = weathertextures::WriteBytes(folder / "Water.tga", MakeWaterTga(64, 5u)) && written;
    return weathertextures::WriteBytes(folder / "WaterSm.tga", MakeWaterTga(32, 9u)) && written;
}

}  // namespace texgen
