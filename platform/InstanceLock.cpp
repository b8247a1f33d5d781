/*
 * Takes a non-blocking exclusive flock and keeps its descriptor open, since closing the descriptor
 * releases the lock.
 */
#include "platform/InstanceLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::~InstanceLock()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::string InstanceLock::PathFor(const std::string& name, const std::string& fallbackFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? runtime : fallbackFolder;
    return folder + "/" + name + ".lock";
}

bool InstanceLock::Acquire(const std::string& name, const std::string& fallbackFolder)
{
    // An object that already holds a lock keeps it, whatever name is passed.
    if (m_descriptor >= 0)
        return true;
    const std::string path = PathFor(name, fallbackFolder);
    // O_CLOEXEC keeps a program started later from inheriting the descriptor and holding the lock
    // after this process ends.
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    return true;
}

}  // namespace platform
