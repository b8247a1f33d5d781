// Where a media file's bytes come from: the decoder reads them through these calls, so a video
// may live in a loose data file or an archive. The calls run on the decoder's thread.
#pragma once
#include <cstdint>

namespace platform {

struct MediaInput {
    void* file = nullptr;
    // Bytes read into buffer, 0 at the end, negative on failure.
    int (*read)(void* file, uint8_t* buffer, int size) = nullptr;
    // Moves to position from the start; false on failure.
    bool (*seek)(void* file, int64_t position) = nullptr;
    int64_t size = 0;
};

}  // namespace platform
