// File operations for the crash path. Each one is made of plain system calls (open, read,
// write, mkdir, stat, getdents64), so the fatal-signal handler may use them; the stack walker
// uses the same calls outside a crash. Paths are absolute and prepared before the crash.
#pragma once

namespace platform {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// An open file descriptor, closed on destruction; fd() is -1 when the open failed.
class SafeFile {
public:
    enum class Mode { Append, Replace, Read };
    SafeFile(const char* path, Mode mode);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    int fd() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // errno of the failed open, 0 when it succeeded.
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

// Creates the folder; an existing one is fine.
bool MakeFolder(const char* path);
bool FileExists(const char* path);
// Copies the file over the target; false when either side cannot be opened.
bool CopyFile(const char* from, const char* to);
// Copies the whole file into an open descriptor (used for /proc files of unknown size).
bool CopyInto(const char* from, int fd);
// Writes the ids of the process's threads, separated by blanks.
void WriteThreadIds(int fd);

}  // namespace platform
