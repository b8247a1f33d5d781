// The single-instance lock: the first running copy of the program holds an exclusive lock on a
// lock file named after the program, in the user's private runtime folder ($XDG_RUNTIME_DIR, or
// the given folder when that is not set). The file is opened without following symbolic links,
// so nobody can point it at another file. The lock is held until the object is destroyed or the
// process ends; a copy that finds it taken holds nothing.
#pragma once
#include <string>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock named name; false when another process holds it
    // or the lock file cannot be opened.
    bool Acquire(const std::string& name, const std::string& fallbackFolder);
    bool IsHeld() const { return m_descriptor >= 0; }

    // The lock file's path for the name: the runtime folder when set, else the fallback folder.
    static std::string PathFor(const std::string& name, const std::string& fallbackFolder);

private:
    int m_descriptor = -1;
};

}  // namespace platform
