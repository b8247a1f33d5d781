/*
 * Builds the list of in-game overlay pictures and passes it to WriteArgbIcons, which gets the hud
 * folder and returns the result. Each entry pairs a name and size with a function that gives the
 * colour of one texel. Shared shapes such as Frame, StripedBar and Token take their colours as
 * arguments, and some also take sizes, which have to agree with the size in the list entry. Where
 * shapes overlap, the order of the conditions decides which one is on top.
 */
#include "tools/texgen/HudIcons.h"

#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace texgen {

namespace {

constexpr uint32_t kNone = 0x00000000u;

// Measures from the middle of the texel, so a centre of 52 in a 104-texel image is exactly
// symmetric: the outermost columns both lie 51.5 away.
double Distance(int x, int y, double cx, double cy) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy); }

// A rim of the width around the edge of a rectangle, the inside left clear.
uint32_t Frame(int x, int y, int width, int height, int rim, uint32_t colour)
{
    const bool edge = x < rim || y < rim || x >= width - rim || y >= height - rim;
    return edge ? colour : kNone;
}

// A horizontal band of two tones (lighter at the top), with vertical stripes every period texels,
// so that a scrolling bar shows its motion.
uint32_t StripedBar(int x, int y, int height, uint32_t light, uint32_t dark, int period)
{
    // Adding y slants the stripes, each 2 texels wide along a row. The bars in the list have
    // widths that are multiples of their period (32 with 8 or 16), so the pattern joins up when a
    // bar repeats sideways.
    const bool stripe = (x + y) % period < 2;
    // A stripe swaps the two tones, so it shows in both halves: dark on the light top, light on
    // the dark bottom.
    return y < height / 2 ? (stripe ? dark : light) : (stripe ? light : dark);
}

// The compass arrow pointing up: a triangle head over a shaft.
uint32_t Arrow(int x, int y)
{
    const double cx = 32;
    // The head widens by 0.6 texels to each side per row, from 2 texels at y = 4 to 32 at y = 29.
    // The shaft below it is 10 wide.
    const bool head = y >= 4 && y < 30 && std::abs(x + 0.5 - cx) < (y - 4) * 0.6 + 1;
    const bool shaft = y >= 30 && y < 58 && std::abs(x + 0.5 - cx) < 5;
    return head ? 0xFFF05030u : shaft ? 0xFFE0C080u : kNone;
}

// A flag on a pole: the player is at the quest place.
uint32_t QuestPlace(int x, int y)
{
    const bool pole = x >= 18 && x < 22 && y >= 8 && y < 58;
    // The free end is cut at a slant: the flag is 28 texels wide in its top row and 19 in its last
    // (28 - 19 / 2 in whole numbers).
    const bool flag = x >= 22 && x < 50 && y >= 8 && y < 28 && (x - 22) < 28 - (y - 8) / 2;
    return pole ? 0xFFD0D0D0u : flag ? 0xFF40D060u : kNone;
}

// A round token of the colour with a lighter core: the bonus icons.
uint32_t Token(int x, int y, uint32_t rgb)
{
    const double r = Distance(x, y, 32, 32);
    if (r >= 28)
        return kNone;
    // The core moves each channel halfway to white. The mask drops bits shifted in from the
    // channel above, and 0x7F + 0x80 is at most 0xFF, so nothing carries over: 0xC0A060 becomes
    // 0x605030 + 0x808080 = 0xE0D0B0.
    return r >= 24 ? 0xFFF0F0F0u : r < 10 ? 0xFF000000u | (((rgb >> 1) & 0x7F7F7Fu) + 0x808080u) : 0xFF000000u | rgb;
}

// "x4" of the quad damage: four bars in a diamond.
uint32_t QuadDamage(int x, int y)
{
    const double r = Distance(x, y, 24, 24);
    const bool ring = r < 22 && r >= 18;
    // The bars are 6 texels wide and stop at radius 16, which leaves a clear gap of 2 before the
    // ring.
    const bool cross = (std::abs(x - 23.5) < 3 || std::abs(y - 23.5) < 3) && r < 16;
    return ring ? 0xFFF0C020u : cross ? 0xFFFF4020u : kNone;
}

// A tyre with a nail: the wheel penetration.
uint32_t WheelPenetration(int x, int y)
{
    const double r = Distance(x, y, 24, 24);
    const bool tyre = r < 20 && r >= 11;
    const bool hub = r < 6;
    const bool nail = std::abs(x - y) < 2 && x >= 4 && x < 22;
    // The nail is tested first so that it lies over the tyre. It runs along the diagonal from the
    // upper left to just short of the centre.
    return nail ? 0xFFE0E0E0u : tyre ? 0xFF303030u : hub ? 0xFF909090u : kNone;
}

std::vector<ArgbIcon> HudIconList()
{
    std::vector<ArgbIcon> list = {
        {"gps_bg", 104, 104,
         [](int x, int y) { return Distance(x, y, 52, 52) < 50 ? 0xC0142028u : kNone; }},
        {"gps_overlay", 104, 104,
         [](int x, int y) {
             // The rim begins at 47, inside the dial's radius of 50, so no gap shows between them
             // when the two pictures are laid over each other.
             const double r = Distance(x, y, 52, 52);
             return r < 52 && r >= 47 ? 0xFFB0A070u : kNone;
         }},
        {"gps_arrow", 64, 64, Arrow},
        {"gps_quest_place", 64, 64, QuestPlace},
        {"hp_normal", 32, 12, [](int x, int y) { return StripedBar(x, y, 12, 0xFF40D050u, 0xFF209030u, 8); }},
        {"hp_armoured", 32, 12, [](int x, int y) { return StripedBar(x, y, 12, 0xFFE0D040u, 0xFFA09020u, 8); }},
        {"armour", 32, 12, [](int x, int y) { return StripedBar(x, y, 12, 0xFF6090E0u, 0xFF3050A0u, 8); }},
        {"hp_bg", 16, 20, [](int, int) { return 0xC0101418u; }},
        {"hp_overlay_center", 16, 24,
         [](int, int y) { return y < 2 || y >= 22 ? 0xFFB0A070u : kNone; }},
        {"hp_overlay_right", 8, 24, [](int x, int y) { return Frame(x, y, 8, 24, 2, 0xFFB0A070u); }},
        {"gun_panel_bg", 160, 96, [](int, int y) { return y < 2 ? 0xFFB0A070u : 0xA0101418u; }},
        {"gun_panel_overlay", 160, 96, [](int x, int y) { return Frame(x, y, 160, 96, 2, 0xFFB0A070u); }},
        {"slot_bg", 50, 64, [](int, int) { return 0xA0182028u; }},
        {"slot_frame", 50, 64, [](int x, int y) { return Frame(x, y, 50, 64, 2, 0xFF807050u); }},
        {"slot_empty", 48, 48,
         [](int x, int y) {
             const double r = Distance(x, y, 24, 24);
             return r < 14 && r >= 11 ? 0xFF606060u : kNone;
         }},
        {"boss_bar_bg", 64, 40, [](int, int) { return 0xC0100808u; }},
        {"boss_bar", 32, 20, [](int x, int y) { return StripedBar(x, y, 20, 0xFFE03020u, 0xFF901810u, 16); }},
        {"boss_bar_overlay", 600, 40, [](int x, int y) { return Frame(x, y, 600, 40, 3, 0xFFC0A060u); }},
        {"bar_enemy", 16, 8, [](int, int y) { return y < 4 ? 0xFFF04030u : 0xFFB02010u; }},
        {"bar_white", 16, 8, [](int, int) { return 0xFFFFFFFFu; }},
        {"quad_damage", 48, 48, QuadDamage},
        {"wheel_penetration", 48, 48, WheelPenetration},
    };
    const struct {
        const char* name;
        uint32_t rgb;
    } bonuses[] = {
        {"bonus_common", 0xC0A060u}, {"bonus_rare", 0xA060E0u},   {"pickup_health", 0xE04040u},
        {"pickup_repair", 0x60A0E0u}, {"pickup_quad", 0xF0C020u}, {"pickup_nitro", 0x40D0F0u},
    };
    // The prefix goes before the whole name, which gives bonus_bonus_common and
    // bonus_pickup_health. The colour is copied because the pixel function outlives this local
    // array.
    for (const auto& bonus : bonuses) {
        const uint32_t rgb = bonus.rgb;
        list.push_back({std::string("bonus_") + bonus.name, 64, 64, [rgb](int x, int y) { return Token(x, y, rgb); }});
    }
    return list;
}

}  // namespace

bool WriteHudIcons(const std::string& dataFolder)
{
    return WriteArgbIcons((std::filesystem::path(dataFolder) / "if" / "art" / "hud").string(), HudIconList());
}

}  // namespace texgen
