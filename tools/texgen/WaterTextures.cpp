/*
 * Computes the water's animated bump frames and its reflection ramp texel by texel and writes
 * them, with a description of the animation, into the textures folder under the given data folder.
 * The two Make functions build a BGRA byte image in memory, row by row from y = 0, and hand it
 * with its size to MakeDds; they touch no files. WriteWaterTextures passes each result through
 * WriteBytes and joins the outcomes into one.
 */
#include "tools/texgen/WaterTextures.h"

#include "tools/texgen/DdsWriter.h"
#include "tools/texgen/PostEffectTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace watertextures {

constexpr int kBumpSide = 64;
constexpr int kFresnelWidth = 64, kFresnelHeight = 4;
constexpr float kTwoPi = 6.2831853f;

uint8_t Byte(float value)
{
    return uint8_t(std::clamp(int(std::lround(value)), 0, 255));
}

// An error from making the folder is not reported by itself: the file then fails to open, the
// stream stays failed through the write, and the result is false.
bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(file);
}

}  // namespace watertextures

std::vector<uint8_t> MakeWaterBumpDds(int frame)
{
    namespace wt = watertextures;
    // The phase makes one full turn over kWaterBumpFrames and enters the waves with a factor of 1
    // or -1, so a frame after the last would equal frame 0 and the loop doesn't jump.
    const float phase = float(frame) / float(kWaterBumpFrames) * wt::kTwoPi;
    std::vector<uint8_t> images;
    images.reserve(size_t(wt::kBumpSide) * wt::kBumpSide * 4);
    for (int y = 0; y < wt::kBumpSide; ++y)
        for (int x = 0; x < wt::kBumpSide; ++x) {
            const float u = float(x) / float(wt::kBumpSide) * wt::kTwoPi, v = float(y) / float(wt::kBumpSide) * wt::kTwoPi;
            // Whole multiples of u and v make the waves meet at the opposite edges, so the map
            // tiles. The weights 0.6 and 0.4 keep each sum within -1 to 1.
            const float du = 0.6f * std::sin(2.0f * u + v + phase) + 0.4f * std::sin(3.0f * v - phase);
            const float dv = 0.6f * std::cos(u - 2.0f * v + phase) + 0.4f * std::cos(3.0f * u + phase);
            // The order is blue, green, red, alpha. An offset of 0.5 gives 128 + 30 = 158, and the
            // full range is 68 to 188.
            const uint8_t bgra[4] = {0xFF, wt::Byte(128.0f + 120.0f * dv * 0.5f), wt::Byte(128.0f + 120.0f * du * 0.5f), 0xFF};
            images.insert(images.end(), bgra, bgra + 4);
        }
    DdsLayout layout;
    layout.width = layout.height = uint32_t(wt::kBumpSide);
    return MakeDds(layout, images);
}

std::vector<uint8_t> MakeFresnelDds()
{
    namespace wt = watertextures;
    std::vector<uint8_t> images;
    for (int y = 0; y < wt::kFresnelHeight; ++y)
        for (int x = 0; x < wt::kFresnelWidth; ++x) {
            // Sampled at the texel's centre: x = 0 gives about 0.008 and a level of 225, x = 63
            // gives about 0.992 and a level of 26.
            const float facing = (float(x) + 0.5f) / float(wt::kFresnelWidth);
            const float reflected = 0.1f + 0.8f * std::pow(1.0f - facing, 3.0f);
            const uint8_t level = wt::Byte(reflected * 255.0f);
            const uint8_t bgra[4] = {level, level, level, 0xFF};
            images.insert(images.end(), bgra, bgra + 4);
        }
    DdsLayout layout;
    layout.width = uint32_t(wt::kFresnelWidth);
    layout.height = uint32_t(wt::kFresnelHeight);
    return MakeDds(layout, images);
}

bool WriteWaterTextures(const std::string& dataFolder)
{
    namespace wt = watertextures;
    const std::filesystem::path textures = std::filesystem::path(dataFolder) / "textures";
    const std::string description = MakePostEffectAnimation("data/textures/water_dsdt%%.dds", 10);
    bool written = wt::WriteBytes(textures / "water_dsdt.shader", description.data(), description.size());
    for (int frame = 0; frame < kWaterBumpFrames; ++frame) {
        const std::vector<uint8_t> image = MakeWaterBumpDds(frame);
        // The write stands before "&& written", so an earlier failure doesn't skip the remaining
        // files.
        written = wt::WriteBytes(textures / ("water_dsdt0" + std::to_string(frame) + ".dds"), image.data(), image.size()) && written;
    }
    const std::vector<uint8_t> fresnel = MakeFresnelDds();
    return wt::WriteBytes(textures / "fresnel.dds", fresnel.data(), fresnel.size()) && written;
}

}  // namespace texgen
