/*
 * Paints six small square images from per-texel formulas and stores them as TGA files. Each
 * painter turns a texel position into an alpha, in all but the splat by way of Falloff, and passes
 * it with a fixed base colour to Argb. The kTextures table ties painters to file names; the name
 * list, the lookup and the writer all walk it, so they can't disagree about which textures exist.
 * Painters keep no state, so texels may be computed in any order.
 */
#include "tools/texgen/ParticleTextures.h"

#include "tools/texgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace {

// The colour is weighed by the alpha: most effects blend by the source colour (added, or
// screened over the scene), so a texel that is clear must also be black.
uint32_t Argb(float alpha, int red, int green, int blue)
{
    // The clamp also keeps each weighed channel within 8 bits, so the shifts below can't spill
    // into a neighbour. Alpha 0.5 with red 170 gives alpha 128 and red 85.
    const float weight = std::clamp(alpha, 0.0f, 1.0f);
    const auto channel = [weight](int value) { return uint32_t(std::lround(float(value) * weight)); };
    return uint32_t(std::lround(weight * 255.0f)) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// Distance of the texel centre from the middle, 0 there and 1 at the edge's middle.
float Radius(int x, int y)
{
    const float half = kParticleTextureSize / 2.0f;
    const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
    return std::sqrt(dx * dx + dy * dy);
}

float Falloff(float r)
{
    // A smoothstep of 1 - r, level at both ends so that no rim shows: 1 at r = 0, 0.5 at r = 0.5,
    // and 0 from r = 1 outwards.
    const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint32_t Smoke(int x, int y)
{
    const float ripple = 0.85f + 0.15f * std::sin(float(x) * 0.9f) * std::cos(float(y) * 0.7f);
    return Argb(Falloff(Radius(x, y)) * ripple * 0.8f, 170, 170, 170);
}

uint32_t Glow(int x, int y)
{
    const float r = Radius(x, y);
    // The second term is the core, three times narrower and gone beyond r = 1/3. The sum can near
    // 1.6 in the middle, hence the cap.
    return Argb(std::min(1.0f, Falloff(r) + 0.6f * Falloff(r * 3.0f)), 255, 255, 255);
}

uint32_t Dust(int x, int y)
{
    // The remainder runs from 0 to 4, so the grain lies between 0.8 and 1; texel (1, 0) gives 7 %
    // 5 = 2 and 0.9.
    const float grain = 0.8f + 0.2f * float((x * 7 + y * 13) % 5) / 4.0f;
    return Argb(Falloff(Radius(x, y) * 1.1f) * grain * 0.7f, 150, 120, 80);
}

uint32_t Spark(int x, int y)
{
    const float half = kParticleTextureSize / 2.0f;
    // The streak dies out 3 texels above and below the middle row, while along its length about
    // 0.05 is left at the outermost columns.
    const float across = std::fabs(y + 0.5f - half) / 3.0f, along = std::fabs(x + 0.5f - half) / half;
    return Argb(Falloff(across) * Falloff(along * 0.9f), 255, 240, 200);
}

uint32_t Ribbon(int, int y)
{
    const float half = kParticleTextureSize / 2.0f;
    return Argb(Falloff(std::fabs(y + 0.5f - half) / half), 255, 255, 255);
}

uint32_t Splat(int x, int y)
{
    const float angle = std::atan2(float(y) - 15.5f, float(x) - 15.5f);
    // Five lobes with a radius between 0.55 and 0.95, so the blot stays off the tile's edges. A
    // whole number of waves per turn avoids a seam where atan2 jumps from pi to -pi.
    const float edge = 0.75f + 0.2f * std::sin(angle * 5.0f);
    return Argb(Radius(x, y) < edge ? 0.85f : 0.0f, 40, 30, 20);
}

struct ParticleTexture {
    const char* name;
    uint32_t (*argb)(int, int);
};

constexpr ParticleTexture kTextures[] = {{"smoke.tga", Smoke}, {"glow.tga", Glow},     {"dust.tga", Dust},
                                 {"spark.tga", Spark}, {"ribbon.tga", Ribbon}, {"splat.tga", Splat}};

}  // namespace

std::vector<std::string> ParticleTextureNames()
{
    std::vector<std::string> names;
    for (const ParticleTexture& texture : kTextures)
        names.push_back(texture.name);
    return names;
}

std::vector<uint8_t> MakeParticleTexture(const std::string& name)
{
    for (const ParticleTexture& texture : kTextures)
        if (name == texture.name)
            return MakeTga(kParticleTextureSize, kParticleTextureSize, texture.argb);
    // An unknown name yields an empty vector, not an error.
    return {};
}

bool WriteParticleTextures(const std::string& dataFolder)
{
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "textures" / "particles";
    std::error_code error;
    // With the error code this doesn't throw; a folder that couldn't be made shows up as a failed
    // open below.
    std::filesystem::create_directories(folder, error);
    bool written = true;
    for (const ParticleTexture& texture : kTextures) {
        const std::vector<uint8_t> bytes = MakeParticleTexture(texture.name);
        std::ofstream out(folder / texture.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        written = bool(out) && written;
    }
    return written;
}

}  // namespace texgen
