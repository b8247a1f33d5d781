// Paths of the engine reach the disk through here. The engine writes '\' or '/' as separators,
// spells names in windows-1251 and compares them without regard to case, while the disk is
// case-sensitive and spells names in UTF-8: each component of a path is converted
// (platform/fs/NameEncoding.h) and matched against the real directory entries (exact spelling
// first, then ignoring case with the engine's table), so data\Models\A.GAM finds
// data/models/a.gam. Components that do not exist keep the spelling given, so new files and
// folders are created with the case the caller chose.
// Directory scans are cached and checked against the folder's modification time.
#pragma once
#include <string>

namespace platform::fs {

// '\' -> '/'; a path is absolute when it then starts with '/'. The existing leading part of
// the path in its real spelling, followed by the rest as given, all in UTF-8.
std::string ResolvePath(const char* path);

// True when the path starts with a separator ('/' or '\').
bool IsAbsolutePath(const char* path);

// The folder part of a resolved path ("." for a bare name).
std::string ParentFolder(const std::string& resolvedPath);

// Drops the cached scan of the folder that holds the resolved path (after a change made here).
void ForgetFolder(const char* resolvedPath);

}  // namespace platform::fs
