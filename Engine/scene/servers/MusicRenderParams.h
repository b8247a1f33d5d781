// The parameter block that the music server's RenderItem takes: how to play the track, and the
// channel of the stream it started (the caller sets -1 first).
#pragma once
#include <cstdint>

struct MusicRenderParams {
    uint8_t loop = 0;
    uint8_t immediate = 0;  // start at once instead of crossfading from the music that plays
    int32_t channel = -1;
};
