/*
 * Paints five tiling land patterns in floating point and packs them as 0xAARRGGBB texels or as a
 * DDS file with its mip chain. A pattern starts from an even grey Image, adds noise, strokes or
 * discs to it and ends with Finish, which centres the channels and clamps them. Strokes and discs
 * may run past the borders, because Image wraps its coordinates and so keeps the tile seamless.
 * MakeLandDetailDds takes the top level from LandDetailTexels and halves it repeatedly down to one
 * texel.
 */
#include "tools/texgen/LandTextures.h"

#include "tools/texgen/DdsWriter.h"
#include "tools/texgen/TextureNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace texgen {

namespace {

constexpr int kSide = kLandDetailSide;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// What a texel may reach: the shaders double the detail, so 0.75 over a diffuse colour of 0.65
// stays below the top of the channel.
constexpr float kDarkest = 0.2f, kBrightest = 0.75f;

using Rgb = std::array<float, 3>;

// The canvas, three floats a texel. Values may leave 0 .. 1 while a pattern is drawn, since
// overlapping strokes add up and clamping waits for Finish.
class Image {
public:
    explicit Image(float grey) : m_texels(size_t(kSide) * kSide, Rgb{grey, grey, grey}) {}
    Rgb& At(int x, int y) { return m_texels[size_t(Wrap(y)) * kSide + size_t(Wrap(x))]; }
    void Add(int x, int y, float amount)
    {
        for (float& channel : At(x, y))
            channel += amount;
    }
    void Paint(int x, int y, const Rgb& colour, float cover)
    {
        Rgb& texel = At(x, y);
        for (size_t c = 0; c < 3; ++c)
            texel[c] += (colour[c] - texel[c]) * cover;
    }
    // Every channel moved to average the middle grey, then kept within the bounds.
    std::vector<uint32_t> Finish()
    {
        for (size_t c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (const Rgb& texel : m_texels)
                sum += texel[c];
            // The channels are shifted one by one, so an overall tint is removed while differences
            // between texels stay. The mean is taken before clamping: a channel averaging 0.45
            // gains 0.05, and a texel at 0.72 then stops at 0.75.
            const float shift = 0.5f - float(sum / double(m_texels.size()));
            for (Rgb& texel : m_texels)
                texel[c] = std::clamp(texel[c] + shift, kDarkest, kBrightest);
        }
        std::vector<uint32_t> packed;
        packed.reserve(m_texels.size());
        for (const Rgb& texel : m_texels) {
            uint32_t argb = 0xFF000000u;
            // Red goes to bit 16, green to 8 and blue to 0. After the clamp the bytes lie within
            // 51 .. 191, so none can spill into the next channel.
            for (size_t c = 0; c < 3; ++c)
                argb |= uint32_t(std::lround(texel[c] * 255.0f)) << (16 - 8 * c);
            packed.push_back(argb);
        }
        return packed;
    }

private:
    // The remainder of a negative number is negative in C++, hence the second step: -2 stays -2,
    // then becomes 126.
    static int Wrap(int v) { return ((v % kSide) + kSide) % kSide; }
    std::vector<Rgb> m_texels;
};

// A value 0 .. 1 of the i-th feature of a pattern.
float Feature(uint32_t i, uint32_t which, uint32_t seed)
{
    // The number in which keeps the properties of one feature apart: 0 and 1 give its x and y, so
    // a new property needs an unused number.
    return HashUnit(i, which, seed);
}

// Blades: strokes leaning a little from the vertical, dark at the root and light at the tip,
// over a mottled ground.
void DrawBlades(Image& image, int count, float shortest, float longest, uint32_t seed)
{
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            image.Add(x, y, (Fractal(float(x), float(y), kSide, seed, 4, 3) - 0.5f) * 0.16f - 0.04f);
    for (uint32_t i = 0; i < uint32_t(count); ++i) {
        const float rootX = Feature(i, 0, seed) * kSide, rootY = Feature(i, 1, seed) * kSide;
        const float length = shortest + (longest - shortest) * Feature(i, 2, seed);
        const float lean = (Feature(i, 3, seed) - 0.5f) * 0.7f;
        const float light = 0.08f + 0.1f * Feature(i, 4, seed);
        for (int step = 0; step < int(length); ++step) {
            const float t = float(step) / length;
            const int x = int(std::lround(rootX + lean * float(step)));
            // Rows count downward, so the blade climbs by subtracting. One rooted at row 3 reaches
            // -2 after five steps, which At wraps to row 126.
            const int y = int(std::lround(rootY - float(step)));
            // From -0.1 at the root the change rises toward light at the tip: with light 0.13,
            // half way up it is -0.1 + 0.23 * 0.5 = 0.015.
            image.Add(x, y, -0.1f + (light + 0.1f) * t);
        }
    }
}

std::vector<uint32_t> Grass()
{
    Image image(0.5f);
    DrawBlades(image, 900, 5.0f, 13.0f, 21u);
    return image.Finish();
}

// Fine grain over ripples that the wind left across the tile.
std::vector<uint32_t> Sand()
{
    Image image(0.5f);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float warp = Fractal(float(x), float(y), kSide, 31u, 2, 3);
            // Seven waves down and one across are whole numbers, so the sine meets itself at the
            // tile's borders; a fraction would show a seam. The warp counts in waves too: 0.5 more
            // moves a crest by half a wave.
            const float ripple = std::sin(kTwoPi * (float(y) / float(kSide) * 7.0f + float(x) / float(kSide) + warp));
            const float grain = HashUnit(uint32_t(x), uint32_t(y), 33u) - 0.5f;
            const float drift = Fractal(float(x), float(y), kSide, 35u, 4, 3) - 0.5f;
            image.Add(x, y, ripple * 0.07f + grain * 0.12f + drift * 0.1f);
        }
    return image.Finish();
}

// Broken stone: irregular faces, each of its own shade, parted by dark cracks (the edges between
// the nearest and the second nearest of scattered points, the plane bent by noise), with a
// coarse grain over all.
std::vector<uint32_t> Rock()
{
    constexpr uint32_t kSeed = 41u;
    constexpr int kSlabs = 11;
    constexpr float kBend = 14.0f;
    Image image(0.5f);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The noise moves the sampling position, not the points: 0.75 gives 0.25 * 14 = 3.5
            // texels. The axes use different seeds, as equal ones would bend along the diagonal
            // alone.
            const float bentX = float(x) + (Fractal(float(x), float(y), kSide, kSeed + 11u, 4, 3) - 0.5f) * kBend;
            const float bentY = float(y) + (Fractal(float(x), float(y), kSide, kSeed + 13u, 4, 3) - 0.5f) * kBend;
            float nearest = 1e9f, second = 1e9f;
            uint32_t slab = 0;
            for (uint32_t i = 0; i < kSlabs; ++i) {
                const float px = Feature(i, 0, kSeed) * kSide, py = Feature(i, 1, kSeed) * kSide;
                // The distance to the nearest copy of the point on the wrapping tile.
                const float dx = std::fmod(std::fabs(bentX - px), float(kSide)), dy = std::fmod(std::fabs(bentY - py), float(kSide));
                // The way round the border counts when it is shorter: 120 texels apart in one
                // direction is 8 in the other.
                const float d = std::hypot(std::min(dx, kSide - dx), std::min(dy, kSide - dy));
                if (d < nearest) {
                    // The old nearest has to move to second before it is overwritten, or the gap
                    // between the two would be lost.
                    second = nearest;
                    nearest = d;
                    slab = i;
                } else if (d < second) {
                    second = d;
                }
            }
            // On the border between two slabs both distances are equal and crack is 0, which costs
            // the full 0.2 below; distances of 9 and 10 give 0.4 and a darkening of 0.12.
            const float crack = std::clamp((second - nearest) / 2.5f, 0.0f, 1.0f);
            const float shade = (Feature(slab, 2, kSeed) - 0.5f) * 0.2f;
            const float grain = Fractal(float(x), float(y), kSide, kSeed + 7u, 8, 3) - 0.5f;
            const float speck = HashUnit(uint32_t(x), uint32_t(y), kSeed + 17u) - 0.5f;
            image.Add(x, y, shade + grain * 0.22f + speck * 0.06f - (1.0f - crack) * 0.2f);
        }
    return image.Finish();
}

// Clods and pebbles over a lumpy ground.
std::vector<uint32_t> Dirt()
{
    constexpr uint32_t kSeed = 51u;
    Image image(0.5f);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float lumps = Fractal(float(x), float(y), kSide, kSeed, 8, 3) - 0.5f;
            const float grain = HashUnit(uint32_t(x), uint32_t(y), kSeed + 3u) - 0.5f;
            image.Add(x, y, lumps * 0.24f + grain * 0.08f);
        }
    for (uint32_t i = 0; i < 90; ++i) {
        const float cx = Feature(i, 0, kSeed) * kSide, cy = Feature(i, 1, kSeed) * kSide;
        const float radius = 1.2f + 2.0f * Feature(i, 2, kSeed);
        const float tone = Feature(i, 3, kSeed) < 0.6f ? 0.12f : -0.12f;
        for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
            for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
                // Full up to radius - 1, then a fade over one texel: radius 2 at distance 1.5
                // covers 0.5.
                const float cover = std::clamp(radius - std::hypot(float(x) - cx, float(y) - cy), 0.0f, 1.0f);
                image.Add(x, y, tone * cover);
            }
    }
    return image.Finish();
}

// Short grass with small flowers: white, yellow and violet petals round a yellow heart.
std::vector<uint32_t> Flowers()
{
    constexpr uint32_t kSeed = 61u;
    constexpr Rgb kPetals[] = {{0.75f, 0.75f, 0.72f}, {0.75f, 0.68f, 0.22f}, {0.6f, 0.36f, 0.72f}};
    constexpr Rgb kHeart = {0.75f, 0.62f, 0.2f};
    Image image(0.5f);
    DrawBlades(image, 700, 4.0f, 9.0f, kSeed);
    for (uint32_t i = 0; i < 90; ++i) {
        // The seed differs from the blades' by one; with the same seed flower i would sit on the
        // root of blade i.
        const float cx = Feature(i, 0, kSeed + 1u) * kSide, cy = Feature(i, 1, kSeed + 1u) * kSide;
        const float radius = 2.0f + 1.5f * Feature(i, 2, kSeed + 1u);
        const Rgb& petals = kPetals[Hash(i, 3, kSeed + 1u) % 3];
        for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
            for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
                const float d = std::hypot(float(x) - cx, float(y) - cy);
                // Painting replaces the grass instead of adding to it, so petals keep their colour
                // over dark roots and a later flower hides an earlier one.
                image.Paint(x, y, d < 0.35f * radius ? kHeart : petals, std::clamp(radius - d, 0.0f, 1.0f));
            }
    }
    return image.Finish();
}

// The next level down: each texel the mean of the four above it.
std::vector<uint32_t> HalfSize(const std::vector<uint32_t>& texels, int side)
{
    const int half = side / 2;
    std::vector<uint32_t> smaller(size_t(half) * size_t(half));
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x) {
            uint32_t argb = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += texels[size_t(2 * y + dy) * size_t(side) + size_t(2 * x + dx)] >> shift & 0xFF;
                // Adding 2 rounds to the nearest: a sum of 7 gives 2, where plain division would
                // give 1 and darken the chain level by level.
                argb |= (sum + 2) / 4 << shift;
            }
            smaller[size_t(y) * size_t(half) + size_t(x)] = argb;
        }
    return smaller;
}

}  // namespace

std::vector<uint32_t> LandDetailTexels(LandDetail detail)
{
    switch (detail) {
    case LandDetail::Sand:
        return Sand();
    case LandDetail::Grass:
        return Grass();
    case LandDetail::Rock:
        return Rock();
    case LandDetail::Dirt:
        return Dirt();
    case LandDetail::Flowers:
        return Flowers();
    }
    return {};
}

std::vector<uint8_t> MakeLandDetailDds(LandDetail detail)
{
    DdsLayout layout;
    layout.width = layout.height = kSide;
    layout.levels = 0;
    std::vector<uint8_t> images;
    std::vector<uint32_t> level = LandDetailTexels(detail);
    // Sides from 128 down to 1 make eight levels, 21845 texels or 87380 bytes. Halving 1 gives 0
    // and ends the loop.
    for (int side = kSide; side >= 1; side /= 2) {
        // The low byte goes first, that is blue, green, red, alpha: 0xFF102030 is stored as 30 20
        // 10 FF.
        for (const uint32_t texel : level)
            for (int shift = 0; shift < 32; shift += 8)
                images.push_back(uint8_t(texel >> shift));
        ++layout.levels;
        if (side > 1)
            level = HalfSize(level, side);
    }
    return MakeDds(layout, images);
}

}  // namespace texgen
