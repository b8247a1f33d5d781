// Replacing a file so that it is never seen half-written: the new content goes to a temporary
// file created beside the target, which is then renamed over it. The rename stays inside one
// folder (so inside one file system) and replaces the target in a single step; a failure at any
// point leaves the previous target as it was.
//
// A temporary file is named ".<target name>.XXXXXX.tmp" (six unpredictable characters), so that
// a file left by a process killed while writing is recognised (IsTempFileName): listings of data
// folders skip it, and the next replacement of the same target removes it.
#pragma once
#include <string>

namespace platform::fs {

// Creates an empty temporary file in the folder that holds target (resolved case-insensitively)
// with the permission bits of an existing target (0644 for a new one), after removing the
// temporary files that earlier writes of the same target left behind. Its absolute system path,
// or the empty text with error set. The file is written through the descriptor it returns in
// descriptor, which the caller closes; it is never to be reopened by name.
std::string CreateTempFileBeside(const char* target, int& error, int& descriptor);

// Renames the file over target, replacing an existing target atomically; 0 or the error code.
int ReplaceFile(const char* tempPath, const char* target);

// Removes a temporary file by the system path CreateTempFileBeside gave, after a failure.
void DiscardTempFile(const std::string& tempPath);

// True for a name that CreateTempFileBeside gives.
bool IsTempFileName(const char* name);

}  // namespace platform::fs
