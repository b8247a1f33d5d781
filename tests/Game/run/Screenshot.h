// The acceptance test's pictures: a screenshot the device wrote as TGA, kept as PNG, and its
// comparison with a golden picture rendered by Mesa's software renderer. Two pictures match when
// they have the same size, the mean absolute difference is at most 3/255 per channel, at least
// 99 % of the pixels lie within 24/255 in every channel, and the new one is not of one colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gamerun {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, rows from the top

    bool IsUniform() const;
};

// False when the file can't be read as an image.
bool ReadPicture(const std::string& path, Picture& picture);
bool WritePng(const std::string& path, const Picture& picture);

struct Comparison {
    bool sameSize = false;
    double meanDifference = 0.0;  // per channel, 0..255
    double shareWithin = 0.0;     // of the pixels
    bool uniform = true;

    bool Matches() const;
    std::string Describe() const;
};

Comparison Compare(const Picture& golden, const Picture& picture);

// Pixels of the debug overlay's yellow in the picture.
int YellowPixels(const Picture& picture);
// White pixels (the overlays' text) in the rectangle of columns left..right - 1 and rows
// top..bottom - 1.
int WhitePixels(const Picture& picture, int left, int top, int right, int bottom);

}  // namespace gamerun
