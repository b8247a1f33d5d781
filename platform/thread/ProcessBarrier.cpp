#include "platform/thread/ProcessBarrier.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {
long Membarrier(int command)
{
    return syscall(__NR_membarrier, command, 0u, 0);
}
}  // namespace

bool HasProcessBarrier()
{
    // The expedited private barrier interrupts only the processors running this process's
    // threads; it must be registered before its first use.
    static const bool available = [] {
        const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
        return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED)
            && Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    }();
    return available;
}

void ProcessBarrier()
{
    // A process forked from a registered one may need its own registration.
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0) {
        Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED);
        Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
    }
}

}  // namespace platform
