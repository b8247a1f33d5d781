/*
 * Computes four small pictures by formula, texel by texel, and returns or writes them as TGA
 * files. The table kTextures ties a relative path, a side and a texel function together; the name
 * list, the lookup and the writing all walk it, so a new entry reaches all three. The texel
 * functions measure with Radius, soften with Smooth and pack with Argb.
 */
#include "tools/texgen/LightTextures.h"

#include "tools/texgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

// A namespace of its own: the texture writers are compiled in batches.
namespace lighttextures {

uint32_t Argb(float alpha, float red, float green, float blue)
{
    const auto byte = [](float value) { return uint32_t(std::clamp(int(std::lround(value * 255.0f)), 0, 255)); };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

// Distance of the texel centre from the middle of a square of the side, 1 at the edge's middle.
float Radius(int x, int y, int side)
{
    // Centres lie half a texel in, so with an even side no texel is at 0: for a side of 64, column
    // 0 gives (0.5 - 32) / 32 = -0.984. The corners come to about 1.39.
    const float half = float(side) / 2.0f;
    const float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
    return std::sqrt(dx * dx + dy * dy);
}

float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr int kSpotSide = 64, kRampSide = 256, kHoleSide = 32, kScorchSide = 64;

uint32_t Headlight(int x, int y)
{
    // Full light up to 0.35 and none from 0.95, which leaves the outermost texels black.
    const float light = Smooth((0.95f - Radius(x, y, kSpotSide)) / 0.6f);
    return Argb(1.0f, light, light * 0.93f, light * 0.75f);
}

uint32_t Attenuation(int x, int y)
{
    const float light = Smooth(1.0f - Radius(x, y, kRampSide));
    return Argb(1.0f, light, light, light);
}

uint32_t Hole(int x, int y)
{
    const float r = Radius(x, y, kHoleSide);
    const float grey = Smooth((r - 0.3f) / 0.4f) * 0.45f;
    // Opaque up to 0.75 and gone at 0.95, while the grey has already levelled off at 0.7.
    return Argb(Smooth((0.95f - r) / 0.2f), grey, grey, grey);
}

uint32_t Scorch(int x, int y)
{
    const float angle = std::atan2(float(y) - 31.5f, float(x) - 31.5f);
    // Whole multiples of the angle close the outline where atan2 jumps from pi to -pi. The edge
    // stays within 0.62 .. 0.98, so the division below can't meet zero.
    const float edge = 0.8f + 0.12f * std::sin(angle * 7.0f) + 0.06f * std::cos(angle * 13.0f);
    const float r = Radius(x, y, kScorchSide);
    const float soot = 0.08f + 0.1f * Smooth(r / edge);
    return Argb(0.9f * Smooth((edge - r) / 0.3f), soot * 1.2f, soot, soot * 0.8f);
}

struct LightTexture {
    const char* path;
    int side;
    uint32_t (*argb)(int, int);
};

constexpr LightTexture kTextures[] = {{"models/projectors/headlight.tga", kSpotSide, Headlight},
                                      {"textures/attenuation_256.tga", kRampSide, Attenuation},
                                      {"models/decals/hole.tga", kHoleSide, Hole},
                                      {"models/decals/scorch.tga", kScorchSide, Scorch}};

}  // namespace lighttextures

std::vector<std::string> LightTextureNames()
{
    std::vector<std::string> names;
    for (const lighttextures::LightTexture& texture : lighttextures::kTextures)
        names.push_back(texture.path);
    return names;
}

std::vector<uint8_t> MakeLightTexture(const std::string& name)
{
    // The name has to equal the path exactly; an unknown one falls through to an empty vector.
    for (const lighttextures::LightTexture& texture : lighttextures::kTextures)
        if (name == texture.path)
            return MakeTga(texture.side, texture.side, texture.argb);
    return {};
}

bool WriteLightTextures(const std::string& dataFolder)
{
    bool written = true;
    for (const lighttextures::LightTexture& texture : lighttextures::kTextures) {
        const std::filesystem::path path = std::filesystem::path(dataFolder) / texture.path;
        // With an error code, a folder that can't be made doesn't throw; the stream then fails to
        // open and the result is false.
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        const std::vector<uint8_t> bytes = MakeLightTexture(texture.path);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        written = bool(out) && written;
    }
    return written;
}

}  // namespace texgen
