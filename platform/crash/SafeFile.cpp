/*
 * Wraps open, read, write, stat and mkdir so that files can be copied and thread ids listed
 * without heap allocation. SafeFile owns one descriptor for the length of a scope, and the copy
 * functions build on it: CopyFile opens the target and hands its descriptor to CopyInto, which
 * moves the data through a stack buffer. Descriptors passed in as plain numbers stay open and
 * belong to the caller.
 */
#include "platform/crash/SafeFile.h"

#include "platform/crash/SafeWriter.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int kCopyBytes = 8192;

int FlagsOf(SafeFile::Mode mode)
{
    switch (mode) {
    case SafeFile::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    case SafeFile::Mode::Replace: return O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    case SafeFile::Mode::Read: return O_RDONLY | O_CLOEXEC;
    }
    return O_RDONLY | O_CLOEXEC;
}

// write may take only part of the bytes, so the rest is sent again until none is left; an
// interrupted call is repeated.
bool WriteAll(int fd, const char* bytes, ssize_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, static_cast<size_t>(count));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= written;
    }
    return true;
}
}  // namespace

SafeFile::SafeFile(const char* path, Mode mode)
{
    m_fd = open(path, FlagsOf(mode), 0644);
    // errno is kept at once, before a later call can overwrite it.
    if (m_fd < 0)
        m_error = errno;
}

SafeFile::~SafeFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool MakeFolder(const char* path)
{
    return mkdir(path, 0755) == 0 || errno == EEXIST;
}

bool FileExists(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0;
}

bool CopyInto(const char* from, int fd)
{
    SafeFile source(from, SafeFile::Mode::Read);
    if (!source.IsOpen() || fd < 0)
        return false;
    char buffer[kCopyBytes];
    for (;;) {
        const ssize_t got = read(source.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // A failure midway leaves the part already written in the target.
        if (!WriteAll(fd, buffer, got))
            return false;
    }
}

bool CopyFile(const char* from, const char* to)
{
    // Checked before the target is opened, because Replace truncates it and a missing source would
    // cost the old contents.
    if (!FileExists(from))
        return false;
    SafeFile target(to, SafeFile::Mode::Replace);
    return target.IsOpen() && CopyInto(from, target.fd());
}

void WriteThreadIds(int fd)
{
    SafeFile tasks("/proc/self/task", SafeFile::Mode::Read);
    if (!tasks.IsOpen())
        return;
    SafeWriter out(fd);
    // getdents64 reads the directory without the allocation opendir would make.
    alignas(8) char buffer[4096];
    for (;;) {
        const long got = syscall(SYS_getdents64, tasks.fd(), buffer, sizeof buffer);
        if (got <= 0)
            break;
        // The records vary in length, so each one's d_reclen leads to the next.
        for (long offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            // Skips the "." and ".." entries; the other names are the thread ids.
            if (entry->d_name[0] != '.')
                out.Text(entry->d_name).Char(' ');
            offset += entry->d_reclen;
        }
    }
}

}  // namespace platform
