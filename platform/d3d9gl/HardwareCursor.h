// The device's hardware cursor over SDL: a colour cursor made from an ARGB image, moved in
// screen coordinates, shown and hidden. SDL keeps one current cursor for the process; the
// device's image replaces it while the device lives.
#pragma once
#include <cstdint>

struct SDL_Cursor;

namespace d3d9gl {

class HardwareCursor {
public:
    HardwareCursor() = default;
    ~HardwareCursor();
    HardwareCursor(const HardwareCursor&) = delete;
    HardwareCursor& operator=(const HardwareCursor&) = delete;

    // Makes the image (rows of ARGB words, pitch in bytes) the cursor; false when the video
    // driver has no cursors (the headless ones) or SDL refuses the image.
    bool SetImage(const uint8_t* argbRows, uint32_t width, uint32_t height, uint32_t pitch, uint32_t hotSpotX,
                  uint32_t hotSpotY);
    static void MoveTo(int x, int y);
    // Whether the cursor was shown before.
    static bool Show(bool show);

private:
    SDL_Cursor* m_cursor = nullptr;
};

}  // namespace d3d9gl
