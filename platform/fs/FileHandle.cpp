#include "platform/fs/FileHandle.h"

#include "platform/fs/FileErrors.h"
#include "platform/fs/PathResolver.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {
// Seconds from 1601-01-01 (Windows file time) to 1970-01-01 (POSIX time).
constexpr uint64_t kEpochDifferenceSeconds = 11644473600ULL;
constexpr uint64_t kTicksPerSecond = 10'000'000ULL;

int Fail(int& error)
{
    error = LastError();
    return -1;
}

// Opens path for writing as a new file. An existing file is unlinked first rather than
// truncated, so that a mapping or a reader of the old file keeps its bytes (truncating under a
// mapping makes the mapped reader fault); it must still be writable, and the new file gets its
// permission bits. Through a link, the file the link names is the one replaced.
int CreateForWriting(const std::string& systemPath)
{
    std::string target = systemPath;
    struct stat info {};
    if (lstat(systemPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        if (char* real = realpath(systemPath.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    mode_t mode = 0644;
    const bool replacing = stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (replacing) {
        const int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0)
            return -1;
        close(probe);
        if (unlink(target.c_str()) != 0)
            return -1;
        mode = info.st_mode & 07777;
    }
    int file;
    do
        file = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    while (file < 0 && errno == EINTR);
    if (file >= 0 && replacing)
        fchmod(file, mode);
    return file;
}

// Reads until count bytes arrived or the file ended, retrying interrupted calls. readAt(buffer,
// count, done) makes one system call for the bytes from done on.
template <class ReadAt> int64_t ReadFully(void* buffer, size_t count, int& error, ReadAt readAt)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t got = readAt(static_cast<char*>(buffer) + done, count - done, done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Fail(error);
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    error = 0;
    return static_cast<int64_t>(done);
}
}  // namespace

int OpenFile(const char* path, Access access, int& error)
{
    const std::string systemPath = ResolvePath(path);
    int file;
    if (access == Access::Write)
        file = CreateForWriting(systemPath);
    else
        do
            file = open(systemPath.c_str(), O_RDONLY | O_CLOEXEC);
        while (file < 0 && errno == EINTR);
    if (file < 0)
        return Fail(error);
    struct stat info {};
    if (fstat(file, &info) != 0 || S_ISDIR(info.st_mode)) {
        // Windows refuses to open a folder as a file.
        error = S_ISDIR(info.st_mode) ? ERROR_ACCESS_DENIED_CODE : LastError();
        close(file);
        return kInvalidFile;
    }
    if (access == Access::Write)
        ForgetFolder(systemPath.c_str());
    error = 0;
    return file;
}

int CloseFile(int file)
{
    if (file < 0)
        return ERROR_INVALID_HANDLE_CODE;
    // Linux releases the descriptor even when close reports an error; never retry it.
    return close(file) == 0 ? 0 : LastError();
}

int DuplicateFile(int file, int& error)
{
    const int copy = fcntl(file, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return Fail(error);
    return copy;
}

int64_t ReadFile(int file, void* buffer, size_t count, int& error)
{
    return ReadFully(buffer, count, error, [file](char* into, size_t bytes, size_t) { return read(file, into, bytes); });
}

int64_t ReadFileAt(int file, uint64_t offset, void* buffer, size_t count, int& error)
{
    return ReadFully(buffer, count, error, [file, offset](char* into, size_t bytes, size_t done) {
        return pread(file, into, bytes, static_cast<off_t>(offset + done));
    });
}

int64_t WriteFile(int file, const void* buffer, size_t count, int& error)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t put = write(file, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return Fail(error);
        }
        done += static_cast<size_t>(put);
    }
    error = 0;
    return static_cast<int64_t>(done);
}

int64_t SeekFile(int file, int64_t offset, Origin origin, int& error)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    const off_t position = lseek(file, static_cast<off_t>(offset), kWhence[static_cast<int>(origin)]);
    if (position < 0)
        return Fail(error);
    return position;
}

int64_t FileSize(int file, int& error)
{
    struct stat info {};
    if (fstat(file, &info) != 0)
        return Fail(error);
    return info.st_size;
}

uint64_t FileTime(int file)
{
    struct stat info {};
    if (fstat(file, &info) != 0 || info.st_mtim.tv_sec < 0)
        return 0;
    return (static_cast<uint64_t>(info.st_mtim.tv_sec) + kEpochDifferenceSeconds) * kTicksPerSecond
           + static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
}

bool SyncFile(int file)
{
    return fsync(file) == 0;
}

const void* MapFile(int file, size_t size)
{
    if (size == 0)
        return nullptr;
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    return view == MAP_FAILED ? nullptr : view;
}

void UnmapFile(const void* view, size_t size)
{
    if (view)
        munmap(const_cast<void*>(view), size);
}

}  // namespace platform::fs
