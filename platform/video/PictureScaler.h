// Turns decoded pictures into 32-bit colour (bytes B, G, R, A: the device's A8R8G8B8), top row
// first, at a fixed output size, with libswscale. The conversion is made again when the
// picture's size or format changes.
#pragma once
#include <cstdint>

struct AVFrame;
struct SwsContext;

namespace platform {

class PictureScaler {
public:
    PictureScaler(int width, int height) : m_width(width), m_height(height) {}
    ~PictureScaler();
    PictureScaler(const PictureScaler&) = delete;
    PictureScaler& operator=(const PictureScaler&) = delete;

    // Writes the picture into out, rows pitch bytes apart; false when libswscale can't convert
    // its format.
    bool Convert(const AVFrame& picture, uint8_t* out, int pitch);

private:
    int m_width;
    int m_height;
    SwsContext* m_context = nullptr;
};

}  // namespace platform
