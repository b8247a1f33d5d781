// The demo interface textures under data/if/frames, which the themes file (frames.xml) and the
// schema (uiSchema2.xml) name: edge bars, a rounded corner, pane backgrounds in four states,
// the in-game menu's light ones (bg_menu, bg_gray_* of its buttons, bg_emboss),
// check-box, combo-box and scroll-bar pieces, slider pieces, the separator lines (line_h and
// line_v), the progress bars' fill, the fading messages' background (fading_msg_bg), the server
// list's selected line (select_server_line_bg), every other line of the key-binding list
// (bind_keys_line_bg), the image tabs' pictures (tab_map, tab_car and tab_gun, each "_on" for
// the current tab and "_off"), the glyphs "ok", "cancel", "yes" and "no", the logo frame's ground
// (darkgreen_bg), the colour squares' frame (color_box_frame_square), a plain white ground
// (plain_white) and the multiplayer vehicles' pictures (mp_dust_hauler, mp_rocket_hauler), all
// A8R8G8B8; and the dialog buttons' four looks as PNG pictures under data/if/dialogs
// (btn_normal, btn_down, btn_in, btn_disabled). Deterministic.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace texgen {

// The transparent texel of the icons.
inline constexpr uint32_t kClear = 0x00000000u;

// A width x height A8R8G8B8 DDS whose texel (x, y) is argb(x, y).
std::vector<uint8_t> MakeArgbDds(int width, int height, const std::function<uint32_t(int, int)>& argb);

// A named A8R8G8B8 picture whose texel (x, y) is argb(x, y).
struct ArgbIcon {
    std::string name;
    int width, height;
    std::function<uint32_t(int, int)> argb;
};
// Each icon as <name>.dds in the folder, which is made when missing; false when a file can't be
// written.
bool WriteArgbIcons(const std::string& folder, const std::vector<ArgbIcon>& icons);

// Writes the textures into dataFolder/if/frames and the button pictures into dataFolder/if/dialogs;
// false when a file can't be written.
bool WriteUiTextures(const std::string& dataFolder);

}  // namespace texgen
