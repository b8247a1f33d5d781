// Open files of the platform: plain descriptors with the few calls the engine's file objects
// need, and read-only memory mappings of whole files. Paths are resolved case-insensitively
// (platform/fs/PathResolver.h) before the system sees them. Every failing call reports a
// Windows-numbered error code (platform/fs/FileErrors.h).
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::fs {

constexpr int kInvalidFile = -1;

enum class Access { Read, Write };
enum class Origin { Begin, Current, End };

// Read: an existing file (not a folder). Write: creates the file, or replaces an existing
// one by a new file with its permissions (never truncating it in place, so a mapping of the
// old file keeps its bytes); a new last component keeps the case given. The descriptor, or kInvalidFile with error set.
int OpenFile(const char* path, Access access, int& error);
// 0, or the error code of the failed close.
int CloseFile(int file);
// A second descriptor of the same open file: it shares the file position.
int DuplicateFile(int file, int& error);

// Bytes read (0 at the end), or -1 with error set. Reads until count or the end.
int64_t ReadFile(int file, void* buffer, size_t count, int& error);
// As ReadFile at an absolute offset; the file position does not move.
int64_t ReadFileAt(int file, uint64_t offset, void* buffer, size_t count, int& error);
// Bytes written, or -1 with error set. Writes until count or a failure.
int64_t WriteFile(int file, const void* buffer, size_t count, int& error);
// The new position, or -1 with error set.
int64_t SeekFile(int file, int64_t offset, Origin origin, int& error);
// The size in bytes, or -1 with error set.
int64_t FileSize(int file, int& error);
// Last-write time in 100-nanosecond units since 1601-01-01 (the Windows file time); 0 on failure.
uint64_t FileTime(int file);
// True when the written data reached the disk.
bool SyncFile(int file);

// A read-only view of the first size bytes of the file; null when it cannot be made.
const void* MapFile(int file, size_t size);
void UnmapFile(const void* view, size_t size);

}  // namespace platform::fs
