/*
 * Paints two test clips in code and passes them to WriteClip as a paint callback plus sound
 * values. The demo clip shows a square crossing colour bars over a steady tone; the other is a
 * single silent picture of four coloured quadrants. Both go into the video folder below the data
 * folder, and a failure of the first skips the second.
 */
#include "tools/mkvideo/DemoVideos.h"

#include "tools/mkvideo/ClipWriter.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace mkvideo {

namespace {

constexpr int kSoundRate = 22050;
constexpr uint32_t kBars[] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0, 0x101010};

// Colours are 0xRRGGBB, so 0xC0C000 is stored as the bytes C0, C0, 00.
void Put(std::vector<uint8_t>& rgb, size_t pixel, uint32_t colour)
{
    rgb[pixel * 3] = uint8_t(colour >> 16);
    rgb[pixel * 3 + 1] = uint8_t(colour >> 8);
    rgb[pixel * 3 + 2] = uint8_t(colour);
}

// Colour bars, and a white square that moves from the left edge to the right over the clip.
void PaintDemo(int width, int height, int frames, int index, std::vector<uint8_t>& rgb)
{
    const int side = height / 4;
    // At 320 x 240 with 50 frames the side is 60, and the last index gives 49 * 260 / 49 = 260, so
    // the square ends flush with the right edge. A single frame keeps it at the left and avoids
    // dividing by zero.
    const int squareX = frames > 1 ? index * (width - side) / (frames - 1) : 0;
    const int squareY = (height - side) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool square = x >= squareX && x < squareX + side && y >= squareY && y < squareY + side;
            // As x stays below width, the index stays within 0 to 7.
            const uint32_t bar = kBars[x * 8 / width];
            Put(rgb, size_t(y) * width + x, square ? 0xFFFFFF : bar);
        }
}

void PaintQuadrants(std::vector<uint8_t>& rgb)
{
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const bool top = y < kFrameHeight / 2, left = x < kFrameWidth / 2;
            const uint32_t colour = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
            Put(rgb, size_t(y) * kFrameWidth + x, colour);
        }
}

std::vector<float> Tone(int frames)
{
    // As long as the pictures: 50 frames at 25 per second give 44100 values.
    std::vector<float> values(size_t(frames) * kSoundRate / kDemoFramesPerSecond);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.3f * float(std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / kSoundRate));
    return values;
}

}  // namespace

bool WriteDemoClip(const std::string& path, int width, int height, int frames)
{
    ClipSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frames = frames;
    spec.framesPerSecond = kDemoFramesPerSecond;
    spec.paint = [=](int index, std::vector<uint8_t>& rgb) { PaintDemo(width, height, frames, index, rgb); };
    spec.sound = Tone(frames);
    spec.soundRate = kSoundRate;
    return WriteClip(path, spec);
}

bool WriteDemoVideos(const std::string& dataFolder)
{
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "video";
    std::error_code error;
    // This overload does not throw; without the folder, opening the clip file fails and WriteClip
    // returns false.
    std::filesystem::create_directories(folder, error);
    if (!WriteDemoClip((folder / "demo.wmv").string(), kDemoWidth, kDemoHeight, kDemoFrames))
        return false;
    ClipSpec frame;
    frame.width = kFrameWidth;
    frame.height = kFrameHeight;
    frame.frames = 1;
    frame.paint = [](int, std::vector<uint8_t>& rgb) { PaintQuadrants(rgb); };
    return WriteClip((folder / "frame640.wmv").string(), frame);
}

}  // namespace mkvideo
