// The demo video clips, written by this program and the same bytes on every run:
// video/demo.wmv, two seconds of 320 x 240 pictures at 25 frames a second (colour bars under a
// white square that crosses the picture) with a 440 Hz tone, and video/frame640.wmv, one
// 640 x 480 picture without sound whose four quadrants have the colours below, so that a test
// sees which way up and round a picture is shown.
#pragma once
#include <cstdint>
#include <string>

namespace mkvideo {

constexpr int kDemoWidth = 320, kDemoHeight = 240, kDemoFrames = 50, kDemoFramesPerSecond = 25;
constexpr int kFrameWidth = 640, kFrameHeight = 480;
// 0xRRGGBB of the test picture's quadrants.
constexpr uint32_t kTopLeft = 0xE02020, kTopRight = 0x20C020, kBottomLeft = 0x2040E0, kBottomRight = 0xF0F0F0;

// Writes a clip of frames pictures of width x height (multiples of 16) at 25 frames a second,
// the demo's pictures and tone, to path; the benchmark's clip.
bool WriteDemoClip(const std::string& path, int width, int height, int frames);
// Writes video/demo.wmv and video/frame640.wmv under dataFolder; false when a file can't be
// written.
bool WriteDemoVideos(const std::string& dataFolder);

}  // namespace mkvideo
