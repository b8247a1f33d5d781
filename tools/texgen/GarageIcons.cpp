/*
 * Describes the garage's icons as a list of names, sizes and pixel functions, and hands the list
 * to WriteArgbIcons to be written into the garage folder. The shape tests only answer whether a
 * texel is inside a glyph; the lambdas in GarageIconList turn that answer into a colour or kClear.
 * Since the pixel functions run after the list is built, they hold their own copies of the colours
 * and flags they need.
 */
#include "tools/texgen/GarageIcons.h"

#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace texgen {

namespace {

constexpr uint32_t kLight = 0xFFF0F0E0u;
// Replaces kLight in the "_off" variants; the shapes stay the same.
constexpr uint32_t kGrey = 0xFF707070u;
constexpr int kGlyph = 24;
constexpr int kPart = 48;

// Inside the plus or minus glyph: a bar across, and for plus one along.
bool InCross(int x, int y, bool vertical)
{
    // The bar is 4 texels thick with 10 free rows above and below, which centres it in the
    // 24-texel glyph. InCross uses fixed numbers, so they have to follow a change of kGlyph.
    const bool across = y >= 10 && y < 14 && x >= 4 && x < 20;
    const bool along = x >= 10 && x < 14 && y >= 4 && y < 20;
    return across || (vertical && along);
}

// A down arrow over a tray (install) or a cross (remove).
bool InInstall(int x, int y)
{
    const bool shaft = x >= 10 && x < 14 && y >= 3 && y < 12;
    // The head narrows downwards: at y = 12 it spans x = 7..17, at y = 16 only x = 11..13.
    const bool head = y >= 12 && y < 17 && std::abs(x - 12) < 17 - y + 1;
    const bool tray = y >= 19 && y < 21 && x >= 4 && x < 20;
    return shaft || head || tray;
}

bool InRemove(int x, int y)
{
    // The conditional binds more loosely than ||, so the square limit applies to both diagonals.
    // The second one is x + y = 23 because the glyph's coordinates run from 0 to 23.
    return std::abs(x - y) < 2 || std::abs(x + y - 23) < 2 ? x >= 4 && x < 20 && y >= 4 && y < 20 : false;
}

// A part's silhouette: a body with a barrel (guns) or a round body (gadgets), shaded by height.
uint32_t PartTexel(uint32_t rgb, bool gun, int x, int y)
{
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    bool inside;
    if (gun)
        inside = (fx > 8 && fx < 30 && fy > 20 && fy < 36) || (fx >= 30 && fx < 44 && fy > 25 && fy < 31) ||
                 (fx > 14 && fx < 24 && fy >= 36 && fy < 42);
    else
        inside = std::hypot(fx - 24, fy - 26) < 14 || (fx > 21 && fx < 27 && fy > 6 && fy < 14);
    if (!inside)
        return kClear;
    // Brighter than the base colour above fy = 16 and darker below it: the factor is 0.75 at fy =
    // 32.
    const float shade = 1.25f - fy / 64.0f;
    const auto channel = [&](int shift) {
        // Capped at 255, as a larger value would spill into the channel above. For 0xF0 in the
        // gadget's top row, 240 * 1.148 is about 275 and becomes 255.
        const float value = float((rgb >> shift) & 0xFFu) * shade;
        return uint32_t(value > 255.0f ? 255.0f : value) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

std::vector<ArgbIcon> GarageIconList()
{
    std::vector<ArgbIcon> list = {
        {"level_is", 16, 16, [](int x, int y) { return std::hypot(x - 7.5, y - 7.5) < 6 ? 0xFFF0B030u : kClear; }},
        {"level_no", 16, 16,
         [](int x, int y) {
             // Uses the centre and outer radius of level_is, so the empty ring and the filled disc
             // have the same outline.
             const double r = std::hypot(x - 7.5, y - 7.5);
             return r < 6 && r >= 4.5 ? 0xFF808890u : kClear;
         }},
        {"title_bg", 64, 16, [](int, int y) { return y == 15 ? 0xFFC0A040u : 0xC0182030u; }},
        {"item_bg", 64, 16, [](int, int y) { return y == 15 ? 0xFF404858u : 0xA0202838u; }},
        {"applied", kPart, kPart,
         [](int x, int y) {
             const bool edge = x < 2 || x >= kPart - 2 || y < 2 || y >= kPart - 2;
             return edge ? 0xFF60D060u : 0xC0203824u;
         }},
        {"unapplied", kPart, kPart,
         [](int x, int y) {
             const bool edge = x < 2 || x >= kPart - 2 || y < 2 || y >= kPart - 2;
             return edge ? 0xFF606060u : 0xC0202020u;
         }},
        {"remove", kGlyph, kGlyph, [](int x, int y) { return InRemove(x, y) ? 0xFFF06040u : kClear; }},
    };
    // Adds the three glyphs that have a disabled look, once plain and once with "_off". The remove
    // glyph has a single look and is already in the list above.
    for (const bool enabled : {true, false}) {
        const uint32_t colour = enabled ? kLight : kGrey;
        const std::string suffix = enabled ? "" : "_off";
        list.push_back({"plus" + suffix, kGlyph, kGlyph,
                        [colour](int x, int y) { return InCross(x, y, true) ? colour : kClear; }});
        list.push_back({"minus" + suffix, kGlyph, kGlyph,
                        [colour](int x, int y) { return InCross(x, y, false) ? colour : kClear; }});
        list.push_back({"install" + suffix, kGlyph, kGlyph,
                        [colour](int x, int y) { return InInstall(x, y) ? colour : kClear; }});
    }
    const struct {
        const char* name;
        uint32_t rgb;
        bool gun;
    } parts[] = {
        {"haulerCannon", 0xC0C8D0u, true},  {"haulerTurret", 0xE0A040u, true},
        {"haulerMachineGun", 0xD05040u, true}, {"testRocket", 0x60A0E0u, true},
        {"haulerVolley", 0x4070D0u, true},  {"haulerMortar", 0xA0D060u, true},
        {"haulerVolleyMortar", 0x70B040u, true}, {"autoGunCannon", 0xB080E0u, true},
        {"autoGunBase", 0xE0D070u, false},  {"pilaKq3", 0xF0F0F0u, false},
        {"haulerRamSpikes", 0xC8C8B0u, false}, {"haulerMineLayer", 0x909060u, false},
        {"haulerBooster", 0x40C0F0u, false}, {"haulerJumper", 0xF09040u, false},
    };
    for (const auto& part : parts) {
        // Copied for the lambda to capture by value: the parts array is local and is gone by the
        // time WriteArgbIcons calls the pixel function.
        const uint32_t rgb = part.rgb;
        const bool gun = part.gun;
        list.push_back({std::string("part_") + part.name, kPart, kPart,
                        [rgb, gun](int x, int y) { return PartTexel(rgb, gun, x, y); }});
    }
    return list;
}

}  // namespace

bool WriteGarageIcons(const std::string& dataFolder)
{
    return WriteArgbIcons((std::filesystem::path(dataFolder) / "if" / "art" / "garage").string(), GarageIconList());
}

}  // namespace texgen
