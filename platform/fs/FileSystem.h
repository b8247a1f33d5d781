// Files and folders on disk by name: existence tests, folder creation and listing, deleting,
// copying and the write permission. Paths take '\' or '/' and are matched case-insensitively
// against the real entries (platform/fs/PathResolver.h). Nothing here changes the process's
// working folder. Results are 0 or a Windows-numbered error code (platform/fs/FileErrors.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::fs {

enum class EntryKind { Missing, File, Folder, Link };

// The kind of what the path names; a symbolic link is reported as a link, never followed.
EntryKind GetEntryKind(const char* path);
// The path names something (a link counts by its target).
bool PathExists(const char* path);
bool IsFolder(const char* path);
bool IsFile(const char* path);

// Creates one folder; ERROR_ALREADY_EXISTS when something of that name is there.
int MakeFolder(const char* path);
// Removes an empty folder.
int RemoveFolder(const char* path);
// Removes a file or a symbolic link (never its target).
int DeleteFile(const char* path);
// Gives a file or folder a new name in the same file system; ERROR_ALREADY_EXISTS when
// something has that name already, which is never replaced.
int RenameEntry(const char* path, const char* newPath);
// Copies a file, replacing the destination.
int CopyFile(const char* source, const char* destination);
// The last-write time of what the path names, as a Windows file time (100-nanosecond units since
// 1601-01-01) shifted by the local time offset of that moment; 0 when it does not exist.
uint64_t LocalFileTime(const char* path);
// The canonical absolute path of an existing entry, links followed; empty when it does not exist.
std::string CanonicalPath(const char* path);
// Gives the owner write permission (the counterpart of clearing read-only and system bits).
int ClearReadOnly(const char* path);

struct DirectoryEntry {
    std::string name;  // windows-1251
    EntryKind kind;    // of what a link points at; Link only for a link that points at nothing
    bool isLink;
};

// The entries of a folder whose names match the mask, without "." and "..", sorted by name.
// Masks use '*' and '?' and ignore case; "*.*" matches every name. Names on disk that
// windows-1251 cannot spell are left out and, when asked, returned in unspellable as they are.
// 0, or the error code when the folder cannot be listed.
int ListFolder(const char* folder, const char* mask, std::vector<DirectoryEntry>& entries,
               std::vector<std::string>* unspellable = nullptr);

}  // namespace platform::fs
