/*
 * Hands out consecutive ranges of a streaming buffer, starting over with a discard when the end is
 * reached.
 */
#include "dxrender9/BufferRecords.h"

#include "Core/Log.h"

namespace tkx {

StreamingLock TakeStreamingLock(uint32_t& position, int count, uint32_t capacity, const char* caller,
                                const char* elements, int handle)
{
    StreamingLock lock;
    if (count < 0 || uint32_t(count) > capacity) {
        LogF(LOG_INFO, "%s: %d %s don't fit in buffer %d of %u %s", caller, count, elements, handle, capacity,
             elements);
        return lock;
    }
    // Starts over at 0 when the elements would reach the end.
    lock.fits = true;
    lock.first = position;
    position += uint32_t(count);
    // Ending exactly at capacity wraps too: with capacity 100, position 60 and count 40, first is
    // 0 and position becomes 40.
    if (position >= capacity) {
        position = uint32_t(count);
        lock.first = 0;
    }
    lock.flags = lock.first == 0 ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE;
    return lock;
}

}  // namespace tkx
