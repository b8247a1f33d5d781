// The parameter block that the music server's RenderItem takes: the two play flags and the
// channel of the stream it started (-1 on entry).
#pragma once
#include <cstdint>

struct MusicPlayParams {
    uint8_t flag0 = 0;
    uint8_t flag1 = 0;
    int32_t channel = -1;
};
