/*
 * Reads and writes pictures as tightly packed RGB bytes and measures how far two of them lie
 * apart. Compare fills a Comparison in one pass over both byte arrays; Matches then judges it by
 * the limits below, and Describe puts the same figures into words for a failed test. The two
 * counters look for pixels of one colour in a single picture and don't depend on the comparison.
 */
#include "Screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gamerun {

namespace {

constexpr double kMostMeanDifference = 3.0;
constexpr int kMostPixelDifference = 24;
constexpr double kLeastShareWithin = 0.99;

}  // namespace

// Holds each byte against the same channel of the first pixel, byte 7 against byte 1 for instance.
// An empty picture and one of a single pixel count as uniform.
bool Picture::IsUniform() const
{
    for (size_t i = 3; i < rgb.size(); ++i)
        if (rgb[i] != rgb[i % 3])
            return false;
    return true;
}

bool ReadPicture(const std::string& path, Picture& picture)
{
    int channels = 0;
    // The last argument makes stb deliver three channels whatever the file has, so alpha is
    // dropped; channels receives the file's own count and isn't used.
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels)
        return false;
    picture.rgb.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 3);
    stbi_image_free(pixels);
    return true;
}

bool WritePng(const std::string& path, const Picture& picture)
{
    return stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3) != 0;
}

bool Comparison::Matches() const
{
    return sameSize && meanDifference <= kMostMeanDifference && shareWithin >= kLeastShareWithin && !uniform;
}

std::string Comparison::Describe() const
{
    char text[160];
    std::snprintf(text, sizeof text, "size %s, mean difference %.2f/255, %.2f %% of the pixels within %d/255%s",
                  sameSize ? "equal" : "differs", meanDifference, shareWithin * 100.0, kMostPixelDifference,
                  uniform ? ", one colour" : "");
    return text;
}

Comparison Compare(const Picture& golden, const Picture& picture)
{
    Comparison result;
    result.uniform = picture.IsUniform();
    result.sameSize = golden.width == picture.width && golden.height == picture.height;
    // On this early return shareWithin is still 0, so Matches is false. The sizes must be equal
    // before the loop, which indexes golden by the picture's length.
    if (!result.sameSize || picture.rgb.empty())
        return result;
    uint64_t total = 0;
    size_t within = 0;
    for (size_t pixel = 0; pixel < picture.rgb.size(); pixel += 3) {
        int largest = 0;
        for (size_t channel = pixel; channel < pixel + 3; ++channel) {
            const int difference = std::abs(int(golden.rgb[channel]) - int(picture.rgb[channel]));
            total += uint64_t(difference);
            largest = std::max(largest, difference);
        }
        // A pixel counts by its worst channel: differences of 0, 10 and 30 add 40 to the total,
        // but 30 is over 24, so the pixel isn't within.
        within += largest <= kMostPixelDifference ? 1 : 0;
    }
    result.meanDifference = double(total) / double(picture.rgb.size());
    result.shareWithin = double(within) / double(picture.rgb.size() / 3);
    return result;
}

int YellowPixels(const Picture& picture)
{
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += picture.rgb[i] > 200 && picture.rgb[i + 1] > 200 && picture.rgb[i + 2] < 80 ? 1 : 0;
    return count;
}

int WhitePixels(const Picture& picture, int left, int top, int right, int bottom)
{
    int count = 0;
    // The rectangle is cut to the picture, so one wholly outside gives 0.
    for (int y = std::max(0, top); y < std::min(bottom, picture.height); ++y)
        for (int x = std::max(0, left); x < std::min(right, picture.width); ++x) {
            const uint8_t* pixel = &picture.rgb[3 * (size_t(y) * size_t(picture.width) + size_t(x))];
            count += pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230 ? 1 : 0;
        }
    return count;
}

}  // namespace gamerun
