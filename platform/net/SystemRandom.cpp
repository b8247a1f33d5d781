/*
 * Fills a buffer from the kernel's random source, looping because a call may deliver fewer bytes
 * than asked or be interrupted by a signal.
 */
#include "platform/net/SystemRandom.h"

#include <cerrno>
#include <sys/random.h>

namespace platform {

bool FillSystemRandom(void* bytes, size_t count)
{
    auto* out = static_cast<unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t got = getrandom(out, count, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace platform
