/*
 * Computes the new position in signed 64-bit numbers, so neither negating the lowest offset nor
 * adding to a large size overflows.
 */
#include "Core/file/MemorySeek.h"

#include "Core/file/IFile.h"
#include "platform/fs/FileErrors.h"

#include <algorithm>

namespace tkx {

int SeekInMemory(size_t& cursor, uint32_t size, int32_t offset, int origin, EndRule rule, int32_t& error)
{
    const int64_t end = size;
    const int64_t move = offset;
    int64_t position = std::min<int64_t>(static_cast<int64_t>(cursor), end);
    switch (origin) {
    case SEEK_FROM_START:
        if (move > end || (rule == EndRule::SizeIsPastEnd && move == end))
            error = platform::fs::ERROR_HANDLE_EOF_CODE;
        position = std::clamp<int64_t>(move, 0, end);
        break;
    case SEEK_FROM_CURRENT:
        // Reaching the end exactly is flagged under either rule: at 90 of 100, moving 10 flags and
        // 9 does not.
        if (move > 0 && move >= end - position) {
            error = platform::fs::ERROR_HANDLE_EOF_CODE;
            position = end;
        } else {
            position = position >= -move ? position + move : 0;
        }
        break;
    case SEEK_FROM_END:
        if (move > 0)
            error = platform::fs::ERROR_HANDLE_EOF_CODE;
        // With size 100, -30 gives 70, while -100 or lower gives 0 without an error.
        position = move > 0 ? end : (-move < end ? end + move : 0);
        break;
    default:
        return -1;
    }
    cursor = static_cast<size_t>(position);
    return 0;
}

}  // namespace tkx
