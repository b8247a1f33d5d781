#include "tools/texgen/CinemaIcons.h"

#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace texgen {

namespace {

constexpr uint32_t kCinemaClear = 0x00000000u;
constexpr int kCinemaPictureWidth = 256, kCinemaPictureHeight = 128;

// Sky fading from orange to dusk, a sun near the horizon, a road to the horizon and three dark
// trucks on it.
uint32_t CinemaConvoyPicture(int x, int y)
{
    const int horizon = 80;
    if (std::hypot(x - 190.5, y - 70.5) < 14)
        return 0xFFF8E090u;
    if (y < horizon) {
        const auto t = uint32_t(y * 255 / horizon);
        return 0xFF000000u | (0xF0 - t * 0x80 / 255) << 16 | (0x90 - t * 0x50 / 255) << 8 | (0x40 + t * 0x30 / 255);
    }
    // Three trucks side on, growing towards the viewer: a box, a cab and two wheels each.
    for (int truck = 0; truck < 3; ++truck) {
        const int left = 20 + truck * 60, base = horizon + 10 + truck * 12, size = 6 + truck * 3;
        const int dx = x - left, dy = base - y;
        const bool box = dx >= 0 && dx < size * 3 && dy >= size / 2 && dy < size * 2;
        const bool cab = dx >= size * 3 && dx < size * 4 && dy >= size / 2 && dy < size * 3 / 2;
        const bool wheel = dy >= 0 && dy < size / 2 && (std::abs(dx - size / 2) < size / 3 || std::abs(dx - size * 7 / 2) < size / 3);
        if (box || cab || wheel)
            return wheel ? 0xFF101010u : cab ? 0xFF603020u : 0xFF302418u;
    }
    const double half = 4 + (y - horizon) * 1.4;
    if (std::abs(x + 0.5 - 128) < half)
        return (y / 6) % 2 == 0 && std::abs(x + 0.5 - 128) < 1.5 ? 0xFFE0D0A0u : 0xFF484038u;
    return 0xFF806040u;
}

// A bar with a rivet row: the picture's upper and lower frame.
uint32_t CinemaFrameBar(int x, int y)
{
    const bool rivet = y >= 6 && y < 10 && x % 16 >= 6 && x % 16 < 10;
    return rivet ? 0xFFD0B070u : y < 2 || y >= 14 ? 0xFF806040u : 0xE0302418u;
}

// An arc of the ring around the screen centre with an arrowhead on it pointing away from it.
uint32_t CinemaHitMark(int x, int y)
{
    const double cx = 45, dx = x + 0.5 - cx;
    const bool head = y < 12 && std::abs(dx) < (12 - y) * 0.9;
    const bool arc = y >= 12 && y < 20 && std::abs(dx) < 44 - (y - 12) * 2;
    return head ? 0xFFFFFFFFu : arc ? 0xC0FFFFFFu : kCinemaClear;
}

std::vector<ArgbIcon> CinemaIconList()
{
    return {
        {"scroll_picture", kCinemaPictureWidth, kCinemaPictureHeight, CinemaConvoyPicture},
        {"scroll_bar_up", kCinemaPictureWidth, 16, CinemaFrameBar},
        {"scroll_bar_down", kCinemaPictureWidth, 16, CinemaFrameBar},
        {"hit_mark", 90, 25, CinemaHitMark},
    };
}

}  // namespace

bool WriteCinemaIcons(const std::string& dataFolder)
{
    return WriteArgbIcons((std::filesystem::path(dataFolder) / "if" / "art" / "cinema").string(), CinemaIconList());
}

}  // namespace texgen
