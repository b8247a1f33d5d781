// Replacing a file so that it is never seen half-written: the new content goes to a temporary
// file created beside the target, which is then renamed over it. The rename stays inside one
// folder (so inside one file system) and replaces the target in a single step; a failure at any
// point leaves the previous target as it was.
#pragma once
#include <string>

namespace platform::fs {

// Creates an empty file with an unpredictable name "temp" + six characters in the folder that
// holds target (resolved case-insensitively), with the permission bits of an existing target
// (0644 for a new one). Its absolute path, or the empty text with error set.
std::string CreateTempFileBeside(const char* target, int& error);

// Renames the file over target, replacing an existing target atomically; 0 or the error code.
int ReplaceFile(const char* tempPath, const char* target);

}  // namespace platform::fs
