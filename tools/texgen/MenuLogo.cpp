/*
 * Draws the menu banner texel by texel and hands it to WriteArgbIcons as a single icon. LogoTexel
 * takes the colour of the first test that matches, in the order rim, truck, road, ground, sun and
 * sky, so whatever is tested earlier lies in front.
 */
#include "tools/texgen/MenuLogo.h"

#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <filesystem>

namespace texgen {

namespace {

constexpr int kLogoWidth = 256, kLogoHeight = 64;
constexpr int kRim = 3, kRoadTop = 46, kRoadBottom = 54;
constexpr uint32_t kRimColour = 0xFF2a2420u, kSunColour = 0xFFFFE0A0u, kTruckColour = 0xFF302a26u,
                   kRoadColour = 0xFF5a5048u, kLaneColour = 0xFFE8D8A0u;

float Distance(float x, float y, float cx, float cy) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); }

// The truck: a cab and a long box on two wheels, standing on the road.
bool InTruck(float x, float y)
{
    // The box ends at 148 where the cab begins, so they join without a gap; the wheels reach down
    // to 48, two rows into the road.
    const bool box = x > 96 && x < 148 && y > 24 && y < 42;
    const bool cab = x >= 148 && x < 166 && y > 30 && y < 42;
    const bool wheels = Distance(x, y, 110, 43) < 5 || Distance(x, y, 156, 43) < 5;
    return box || cab || wheels;
}

// The sky from amber at the top to a dusty rose at the horizon.
uint32_t SkyTexel(float y)
{
    // Stays below 1, as the sky is asked for above the road alone; at 23 it is 0.5 and red is 240
    // - 16 = 224.
    const float t = y / float(kRoadTop);
    const auto mix = [t](int top, int bottom) { return uint32_t(std::lround(top + (bottom - top) * t)); };
    return 0xFF000000u | mix(0xF0, 0xD0) << 16 | mix(0xA8, 0x78) << 8 | mix(0x40, 0x60);
}

uint32_t LogoTexel(int x, int y)
{
    if (x < kRim || y < kRim || x >= kLogoWidth - kRim || y >= kLogoHeight - kRim)
        return kRimColour;
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    if (InTruck(fx, fy))
        return kTruckColour;
    // The lane is row 50 alone, in dashes of 12 texels with gaps of 12.
    if (y >= kRoadTop && y < kRoadBottom)
        return y == (kRoadTop + kRoadBottom) / 2 && (x / 12) % 2 == 0 ? kLaneColour : kRoadColour;
    if (y >= kRoadBottom)
        return 0xFFA07040u;
    return Distance(fx, fy, 206, 30) < 13 ? kSunColour : SkyTexel(fy);
}

}  // namespace

bool WriteMenuLogo(const std::string& dataFolder)
{
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "if" / "art";
    return WriteArgbIcons(folder.string(), {{"menu_logo", kLogoWidth, kLogoHeight, LogoTexel}});
}

}  // namespace texgen
