#include "tools/texgen/UiTextures.h"

#include "tools/texgen/DdsWriter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace texgen {

namespace {

uint32_t Shade(uint32_t rgb, float factor, uint8_t alpha)
{
    const auto channel = [&](int shift) {
        const float value = float((rgb >> shift) & 0xFFu) * factor;
        return uint32_t(value > 255.0f ? 255.0f : value) << shift;
    };
    return uint32_t(alpha) << 24 | channel(16) | channel(8) | channel(0);
}

// Light at the outer edge (t = 0), darker inwards.
uint32_t Bevel(float t) { return Shade(0x8898b0u, 1.4f - 0.7f * t, 0xFF); }

float Distance(float x, float y, float cx, float cy) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); }

struct Texture {
    std::string name;
    int width, height;
    std::function<uint32_t(int, int)> argb;
};

bool InGlyph(const char* glyph, int x, int y)
{
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    const auto nearLine = [&](float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0;
        float t = ((fx - x0) * dx + (fy - y0) * dy) / (dx * dx + dy * dy);
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return Distance(fx, fy, x0 + t * dx, y0 + t * dy) < 2.5f;
    };
    const std::string name(glyph);
    if (name == "ok")
        return nearLine(7, 17, 13, 24) || nearLine(13, 24, 25, 8);
    if (name == "cancel")
        return nearLine(8, 8, 24, 24) || nearLine(24, 8, 8, 24);
    if (name == "yes")
        return std::fabs(Distance(fx, fy, 16, 16) - 9) < 2.5f;
    return nearLine(8, 16, 24, 16);  // "no"
}

// The image tabs' pictures, 64 x 32: a ring ("map"), a truck ("car") and cross hairs ("gun").
bool InTabIcon(const std::string& icon, int x, int y)
{
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    if (icon == "map")
        return std::fabs(Distance(fx, fy, 32, 16) - 9) < 2;
    if (icon == "car") {
        const bool body = fx > 18 && fx < 46 && fy > 9 && fy < 20;
        return body || Distance(fx, fy, 24, 22) < 3.5f || Distance(fx, fy, 40, 22) < 3.5f;
    }
    const bool upright = std::fabs(fx - 32) < 1.5f && fy > 4 && fy < 28;
    const bool across = std::fabs(fy - 16) < 1.5f && fx > 20 && fx < 44;
    return upright || across || std::fabs(Distance(fx, fy, 32, 16) - 7) < 1.2f;
}

// A multiplayer vehicle's picture (icons "dustHauler" and "rocketHauler"): the truck's side on
// the dusk over a sand line, its bed carrying a cannon or a rack of rockets.
uint32_t HaulerTexel(bool rockets, int x, int y)
{
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    const bool wheel = Distance(fx, fy, 36, 74) < 10 || Distance(fx, fy, 96, 74) < 10;
    if (wheel)
        return Distance(fx, fy, 36, 74) < 4 || Distance(fx, fy, 96, 74) < 4 ? 0xFF8898B0u : 0xFF181818u;
    const bool cab = fx > 96 && fx < 118 && fy > 40 && fy < 70;
    const bool window = fx > 102 && fx < 114 && fy > 44 && fy < 54;
    const bool bed = fx > 16 && fx < 98 && fy > 54 && fy < 70;
    if (window)
        return 0xFF8CB4D8u;
    if (cab || bed)
        return rockets ? 0xFF6A4A2Au : 0xFF7A6A3Au;
    const bool cannon = !rockets && ((fx > 40 && fx < 60 && fy > 42 && fy < 54) ||
                                     (fx > 58 && fx < 92 && std::fabs(fy - 44 + (fx - 58) * 0.2f) < 2.5f));
    const bool rack = rockets && fx > 26 && fx < 86 && fy > 34 && fy < 54 && (int(fx) / 6) % 2 == 0;
    if (cannon || rack)
        return 0xFF3A4048u;
    if (fy > 80)
        return Shade(0xc8a060u, fy > 84 ? 0.85f : 1.0f, 0xFF);
    return Shade(0x3a5a8cu, 0.6f + fy / 200.0f, 0xFF);
}

// A tab picture: the icon over a framed background, lit for the current tab.
uint32_t TabTexel(const std::string& icon, bool current, int x, int y)
{
    const bool edge = x < 2 || x > 61 || y < 2;
    if (edge)
        return current ? 0xFFE8C060u : 0xFF5A6478u;
    if (InTabIcon(icon, x, y))
        return current ? 0xFFFFFFFFu : 0xFF9098A8u;
    return Shade(current ? 0x3a5a8cu : 0x232b3au, y % 4 < 2 ? 1.0f : 0.9f, 0xF0);
}

std::vector<Texture> UiTextureList()
{
    std::vector<Texture> list = {
        {"bar_v", 8, 32, [](int x, int) { return Bevel(float(x) / 7.0f); }},
        {"bar_h", 32, 8, [](int, int y) { return Bevel(float(y) / 7.0f); }},
        // The top-left corner: a ring around (32, 32) between radii 24 and 32.
        {"corner", 32, 32,
         [](int x, int y) {
             const float d = Distance(float(x) + 0.5f, float(y) + 0.5f, 32, 32);
             return d > 32 ? kClear : d < 24 ? Shade(0x30384au, 1.0f, 0xE0) : Bevel((32 - d) / 8);
         }},
        {"slider_body", 32, 16, [](int, int y) { return y >= 6 && y < 10 ? Bevel(0.5f) : kClear; }},
        {"slider_thumb", 16, 16,
         [](int x, int y) { return Distance(float(x) + 0.5f, float(y) + 0.5f, 8, 8) < 7 ? Bevel(0.2f) : kClear; }},
        {"slider_left", 8, 16, [](int x, int y) { return y >= 4 && y < 12 && x >= 2 ? Bevel(0.3f) : kClear; }},
        {"slider_right", 8, 16, [](int x, int y) { return y >= 4 && y < 12 && x < 6 ? Bevel(0.3f) : kClear; }},
        {"scroll_thumb", 16, 32,
         [](int x, int) { return x >= 2 && x < 14 ? Bevel(std::fabs(float(x) - 8) / 6) : kClear; }},
        {"check_on", 16, 16,
         [](int x, int y) { return x > 3 && x < 12 && y > 3 && y < 12 ? 0xFFE8F0FFu : Shade(0x202838u, 1.0f, 0xFF); }},
        {"check_off", 16, 16, [](int, int) { return Shade(0x202838u, 1.0f, 0xFF); }},
        // Tooltips print black text: their background is a light one.
        {"bg_tip", 16, 16, [](int, int) { return Shade(0xf4ecc8u, 1.0f, 0xF0); }},
        {"combo_toggle", 16, 16, [](int x, int y) { return y > 4 && y < 12 && std::abs(x - 8) < 12 - y ? 0xFFE0E0E0u : kClear; }},
        // Separator lines, engraved: a dark groove beside a light edge, across the line.
        {"line_h", 16, 2, [](int, int y) { return y == 0 ? 0xFF141a24u : 0xFF8898b0u; }},
        {"line_v", 2, 16, [](int x, int) { return x == 0 ? 0xFF141a24u : 0xFF8898b0u; }},
        // The progress bars' fill: amber stripes that repeat along the bar.
        {"bar_fill", 32, 16, [](int x, int y) { return (x + y) % 16 < 8 ? 0xFFF0A830u : 0xFFB86E18u; }},
        // The fading messages' background (icon "FadingMsgBg"): dark and translucent in a thin
        // light frame.
        {"fading_msg_bg", 64, 32,
         [](int x, int y) {
             const bool edge = x == 0 || x == 63 || y == 0 || y == 31;
             return edge ? Shade(0x8898b0u, 1.0f, 0xC0) : Shade(0x101820u, 1.0f, 0x90);
         }},
        // The server list's selected line (icon "SelectServerLineBg"): amber, fading to the right,
        // with a brighter rule along its foot.
        {"select_server_line_bg", 128, 32,
         [](int x, int y) {
             const auto alpha = uint8_t(y >= 29 ? 0xE0 : 0xA0 - x / 2);
             return Shade(0xc08a30u, y >= 29 ? 1.2f : 0.8f, alpha);
         }},
        // Every other line of the key-binding list (icon "BindKeysLineBg"): a darker band over the
        // list's light ground, with a faint rule along its foot.
        {"bind_keys_line_bg", 128, 32, [](int, int y) { return Shade(0xc8b890u, y >= 30 ? 0.8f : 1.0f, 0xB0); }},
        // The logo frame's ground (icon "DarkgreenBg").
        {"darkgreen_bg", 32, 32, [](int x, int y) { return Shade(0x1e3a22u, (x + y) % 8 < 4 ? 1.0f : 0.9f, 0xFF); }},
        // A colour square's frame (icon "ColorBoxFrameSquare"): a light rim two texels wide with
        // a dark line inside, drawn tinted by the schema's default colour.
        {"color_box_frame_square", 16, 16,
         [](int x, int y) {
             const int edge = std::min(std::min(x, y), std::min(15 - x, 15 - y));
             return edge == 0 ? 0xFFF0F0F0u : edge == 1 ? 0xFF404040u : kClear;
         }},
        // A plain white ground for panes that show their window colour as it is.
        {"plain_white", 4, 4, [](int, int) { return 0xFFFFFFFFu; }},
        {"mp_dust_hauler", 128, 96, [](int x, int y) { return HaulerTexel(false, x, y); }},
        {"mp_rocket_hauler", 128, 96, [](int x, int y) { return HaulerTexel(true, x, y); }},
    };
    for (const char* icon : {"map", "car", "gun"})
        for (const bool current : {true, false})
            list.push_back({std::string("tab_") + icon + (current ? "_on" : "_off"), 64, 32,
                            [icon, current](int x, int y) { return TabTexel(icon, current, x, y); }});
    // Pane backgrounds: a diagonal weave, one tint per state.
    const struct {
        const char* name;
        uint32_t rgb;
    } states[] = {{"bg_out", 0x283448u},      {"bg_down", 0x1c2434u},      {"bg_over", 0x344866u},
                  {"bg_disable", 0x303030u},  {"bg_menu", 0xc8c2b4u},      {"bg_gray_out", 0xb4b4b0u},
                  {"bg_gray_over", 0xd8d8d0u}, {"bg_gray_down", 0x8c8c88u}, {"bg_emboss", 0x4c4c48u}};
    for (const auto& state : states) {
        const uint32_t rgb = state.rgb;
        list.push_back({state.name, 64, 64, [rgb](int x, int y) { return Shade(rgb, (x + y) % 16 < 8 ? 1.0f : 0.85f, 0xE8); }});
    }
    for (const char* glyph : {"ok", "cancel", "yes", "no"}) {
        list.push_back({std::string("glyph_") + glyph, 32, 32,
                        [glyph](int x, int y) { return InGlyph(glyph, x, y) ? 0xFFF0F0F0u : kClear; }});
    }
    return list;
}

// The dialog buttons' looks: a vertical gradient inside a one-texel border, 64 x 24, RGBA.
struct ButtonLook {
    const char* name;
    uint8_t top[4], bottom[4], border[4];
};

constexpr ButtonLook kButtonLooks[] = {
    {"btn_normal", {70, 110, 170, 255}, {40, 70, 120, 255}, {200, 210, 230, 255}},
    {"btn_down", {30, 50, 90, 255}, {50, 80, 130, 255}, {255, 255, 255, 255}},
    {"btn_in", {110, 160, 230, 255}, {60, 100, 170, 255}, {255, 240, 160, 255}},
    {"btn_disabled", {90, 90, 90, 255}, {70, 70, 70, 255}, {120, 120, 120, 255}},
};

bool WriteButtonPng(const std::filesystem::path& path, const ButtonLook& look)
{
    constexpr int kWidth = 64, kHeight = 24;
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const float t = float(y) / float(kHeight - 1);
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x == 0 || x == kWidth - 1 || y == 0 || y == kHeight - 1;
            uint8_t* texel = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c)
                texel[c] = edge ? look.border[c]
                                : uint8_t(std::lround(look.top[c] + (look.bottom[c] - look.top[c]) * t));
        }
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return stbi_write_png(path.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4) != 0;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

bool WriteArgbIcons(const std::string& folder, const std::vector<ArgbIcon>& icons)
{
    bool written = true;
    for (const ArgbIcon& icon : icons)
        written = WriteBytes(std::filesystem::path(folder) / (icon.name + ".dds"),
                             MakeArgbDds(icon.width, icon.height, icon.argb)) &&
                  written;
    return written;
}

std::vector<uint8_t> MakeArgbDds(int width, int height, const std::function<uint32_t(int, int)>& argb)
{
    std::vector<uint8_t> images;
    images.reserve(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t texel = argb(x, y);
            const uint8_t bgra[4] = {uint8_t(texel), uint8_t(texel >> 8), uint8_t(texel >> 16), uint8_t(texel >> 24)};
            images.insert(images.end(), bgra, bgra + 4);
        }
    }
    DdsLayout layout;
    layout.width = uint32_t(width);
    layout.height = uint32_t(height);
    return MakeDds(layout, images);
}

bool WriteUiTextures(const std::string& dataFolder)
{
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "if" / "frames";
    bool written = true;
    for (const Texture& texture : UiTextureList()) {
        written = WriteBytes(folder / (texture.name + ".dds"),
                             MakeArgbDds(texture.width, texture.height, texture.argb)) &&
                  written;
    }
    const std::filesystem::path dialogs = std::filesystem::path(dataFolder) / "if" / "dialogs";
    for (const ButtonLook& look : kButtonLooks)
        written = WriteButtonPng(dialogs / (std::string(look.name) + ".png"), look) && written;
    return written;
}

}  // namespace texgen
