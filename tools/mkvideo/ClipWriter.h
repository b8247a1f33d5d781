// Encodes a clip into an ASF file with FFmpeg's Windows Media encoders: WMV2 pictures and, when
// the clip has sound, a WMA2 track of one channel. Encoders and muxer run in their bit-exact
// modes (no version strings, no dates), so the same clip gives the same bytes on every run.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mkvideo {

struct ClipSpec {
    int width = 0;  // multiples of 16
    int height = 0;
    int frames = 0;
    int framesPerSecond = 25;
    // RGB bytes of frame index into rgb (width x height x 3, top row first).
    std::function<void(int index, std::vector<uint8_t>& rgb)> paint;
    // Sound values in -1..1 at soundRate; empty for a clip without sound.
    std::vector<float> sound;
    int soundRate = 22050;
};

// False (with a line on stderr) when an encoder is missing or the file can't be written.
bool WriteClip(const std::string& path, const ClipSpec& spec);

}  // namespace mkvideo
