/*
 * Builds the list of mission-screen icons, with a name, a size and a texel function for each, and
 * passes it to WriteArgbIcons. The plain bars use small lambdas that look at the row, while the
 * lock, the discs, the flash and the map are computed from distances and waves.
 */
#include "tools/texgen/MissionIcons.h"

#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace texgen {

namespace {

constexpr int kMap = 256;
constexpr int kIcon = 32;

// A filled disc of the colour with a soft one-texel rim.
uint32_t Disc(int x, int y, double radius, uint32_t rgb)
{
    // The centre is taken from kIcon, so Disc suits icons of that side alone.
    const double r = std::hypot(x - (kIcon - 1) / 2.0, y - (kIcon - 1) / 2.0);
    if (r > radius)
        return kClear;
    return (r > radius - 1.5 ? 0xFFF0F0E0u : 0xFF000000u | rgb);
}

// The padlock: a body with a shackle above it.
uint32_t Lock(int x, int y)
{
    const bool body = x >= 5 && x < 19 && y >= 11 && y < 21;
    const double r = std::hypot(x - 11.5, y - 10.0);
    // The ring stops at row 10 and the body starts at row 11, so the two meet.
    const bool shackle = y < 11 && r >= 3.5 && r < 6;
    const bool hole = x >= 11 && x < 13 && y >= 14 && y < 18;
    return (body && !hole) || shackle ? 0xFFC8C8C8u : kClear;
}

// Sand with darker ridges, a dry river across and the road from the valley (lower left) to the
// pass (upper right).
uint32_t MapTexel(int x, int y)
{
    const double fx = x, fy = y;
    const double ridge = std::sin(fx * 0.07) * std::cos(fy * 0.05);
    const double river = std::fabs(fy - (140 + 30 * std::sin(fx * 0.03)));
    // The factors form a vector of nearly unit length (0.996), which makes this the distance in
    // texels from a line through (48, 208).
    const double road = std::fabs((fx - 48) * 0.62 + (fy - 208) * 0.78) / 1.0;
    const bool onRoad = road < 2.5 && fx > 40 && fx < 216;
    if (onRoad)
        return 0xFF6A5030u;
    if (river < 4)
        return 0xFF8A9AA8u;
    // ridge stays within -1 .. 1 and shade within 110 .. 190, so the bytes below run from 80 to
    // 230 and can't spill into a neighbour.
    const int shade = int(150 + 40 * ridge);
    return 0xFF000000u | uint32_t(shade + 40) << 16 | uint32_t(shade + 20) << 8 | uint32_t(shade - 30);
}

std::vector<ArgbIcon> MissionIconList()
{
    return {
        {"item_bg", 64, 16, [](int, int y) { return y == 15 ? 0xFF404858u : 0xA0202838u; }},
        {"item_sel", 64, 16, [](int, int y) { return y == 15 || y == 0 ? 0xFFE0B040u : 0xC0504020u; }},
        {"lock", 24, 24, Lock},
        {"tab_sel", 64, 16, [](int, int y) { return y >= 13 ? 0xFFF0C040u : 0xE0403020u; }},
        {"briefing_map", kMap, kMap, MapTexel},
        {"ico_completed", kIcon, kIcon, [](int x, int y) { return Disc(x, y, 11, 0x40A050u); }},
        {"ico_current", kIcon, kIcon, [](int x, int y) { return Disc(x, y, 13, 0xE07020u); }},
        {"ico_flash", kIcon, kIcon,
         [](int x, int y) {
             const double r = std::hypot(x - (kIcon - 1) / 2.0, y - (kIcon - 1) / 2.0);
             // Fades slowly at first, then fast: at r = 7.5 it is 1 - 0.125 = 0.875, a byte of
             // 223.
             const double alpha = r < 15 ? 1 - std::pow(r / 15, 3) : 0;
             return uint32_t(alpha * 255) << 24 | 0xFFFFE0u;
         }},
    };
}

}  // namespace

bool WriteMissionIcons(const std::string& dataFolder)
{
    return WriteArgbIcons((std::filesystem::path(dataFolder) / "if" / "art" / "missions").string(), MissionIconList());
}

}  // namespace texgen
